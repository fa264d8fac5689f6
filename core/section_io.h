#pragma once
// Reading sections: the records of (company, section code) in their stored
// order; deleting a section; the states a save clears. Saves go through
// core/section_writer.h.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/workarea.h"
#include "core/program.h"
#include "store/sections.h"
#include "store/workspace.h"

namespace tav {

// Reads sections through the work areas. A missing section reads as no
// records; amounts are rounded to cents. The selected area is kept.
class TableSections : public SectionSource {
public:
    explicit TableSections(Program& p) : p_(p) {}
    std::vector<OneBased<Amount, 70>> amounts(int company, const std::string& code) override;
    std::vector<std::string> texts(int company, const std::string& code) override;

private:
    Program& p_;
};

// Marks every record of a section deleted (records stay in their table,
// hidden from then on), each under its lock.
void deleteSection(Program& p, int company, std::string_view code);
// The same for every record of a company in a data table (kAreaCarac or
// kAreaDatos), whatever its section.
void deleteCompanyRecords(Program& p, Area table, int company);

// Loads the workspace of `company` from its sections and leaves the
// companies table selected.
void F_DATOSINI(Program& p, int company);

// Sets the given state fields of `company` to "  ", under its record lock;
// the company's record is left current. Throws on a file error.
void clearStates(Program& p, int company, unsigned states);

// After every save, when MMEMDOS is "-": every table to disk.
void flushAfterSave(Program& p);

}  // namespace tav
