#pragma once
// Files of the working folder replaced all together or not at all.
//
// The new files are built in a folder of their own inside the working
// folder (SOCNUEVO). When every one of them is complete and on disk, the
// marker file COMPLETO is written there: from that moment the replacement
// counts as done. Then each new file is renamed over the old one (a rename
// replaces a file in one step) and the folder is removed.
//
// A workstation killed on the way leaves one of two states, which the next
// start of the program settles before it opens any table:
//   * the folder without the marker: the new files may be incomplete, the
//     old ones are all untouched. The folder is removed;
//   * the folder with the marker: every new file is complete. The files
//     still in it are renamed over the old ones, then the folder goes.
#include <filesystem>
#include <functional>
#include <string_view>

#include "runtime/paths.h"

namespace tav {

class StagedFiles {
public:
    // Starts afresh: what an abandoned replacement left is removed.
    explicit StagedFiles(const xb::DosDrive& drive);
    // Not committed: the new files are removed, the old ones stay.
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Where the new file that replaces `name` of the working folder is built.
    std::filesystem::path path(std::string_view name) const;

    // Puts every file built into the working folder as described above.
    // `afterEachRename` runs after each file is in place (tests stop the
    // process there). Throws std::filesystem::filesystem_error or
    // xb::FileError when the host refuses; once the marker is written the
    // next start finishes the job.
    void commit(const std::function<void()>& afterEachRename = {});

private:
    const xb::DosDrive& drive_;
    std::filesystem::path folder_;
    bool committed_ = false;
};

// Settles a replacement that a workstation left half done (see above). Does
// nothing while another workstation has the program's tables open, since a
// replacement may then be running there.
void finishStagedFiles(const xb::DosDrive& drive);

}  // namespace tav
