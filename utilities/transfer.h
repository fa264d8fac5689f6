#pragma once
// The transfer of last year's declarations: this year's companies,
// characteristics and amounts are made from the tables that last year's
// program left in its folder at the root of the drive, and last year's
// settings are taken over.
//
// The new tables are built beside the current ones (see staged_files.h)
// and replace them, with their indexes, LIBROS.DBF and the settings file,
// only once all of them are complete: a transfer that fails half way (a
// damaged or unreadable file of last year) leaves this year's files exactly
// as they were.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/program.h"

namespace tav {

// The last year's files a transfer reads, by their DOS path from the root
// of the drive ("\TAVI16\SOCEMPRE.DBF").
struct LastYearFolder {
    std::string name;  // the folder as typed, without trailing blanks
    std::string dosPath(std::string_view file) const { return "\\" + name + "\\" + std::string(file); }
};

// The folder the operator typed, when it is a folder under the root of the
// drive other than the working folder; nullopt otherwise (a name that
// climbs out of the root, or that names the root or the working folder).
std::optional<LastYearFolder> lastYearFolder(const Program& p, std::string_view typed);

// The three tables of last year, in the order they are named to the
// operator.
const std::array<const char*, 3>& lastYearTables();

enum class TransferResult { Done, TablesInUse, Failed };

struct TransferOutcome {
    TransferResult result = TransferResult::Done;
    std::string reason;  // why it failed (host text)
};

// Carries last year's folder over, as described above. The program's
// tables are open shared again afterwards. `afterEachRename` is for tests
// (see StagedFiles::commit).
TransferOutcome transferLastYear(Program& p, const LastYearFolder& folder,
                                 const std::function<void()>& afterEachRename = {});

}  // namespace tav
