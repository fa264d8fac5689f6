#include "core/open_tables.h"

#include <filesystem>

#include "store/tables.h"

namespace tav {

std::string workingFile(Program& p, std::string_view name) { return p.drive.resolve(name).string(); }

void openTables(Program& p) {
    for (const TableDef& def : permanentTables()) {
        p.areas.select(def.area);
        if (*def.spare && !p.drive.exists(def.file) && p.drive.exists(def.spare)) {
            std::filesystem::rename(workingFile(p, def.spare), workingFile(p, def.file));
            // The index of the table that was lost points at records the
            // empty copy does not have: it is built anew below.
            if (p.drive.exists(def.indexFile)) std::filesystem::remove(workingFile(p, def.indexFile));
        }
        xb::WorkArea& area = p.areas.use(def.area, workingFile(p, def.file), def.alias);
        if (p.drive.exists(def.indexFile))
            area.addIndex(workingFile(p, def.indexFile));
        else
            area.createIndex(workingFile(p, def.indexFile), def.indexKey);
    }
}

}  // namespace tav
