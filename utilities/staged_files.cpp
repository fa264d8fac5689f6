#include "utilities/staged_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "runtime/os_file.h"
#include "store/tables.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

const char kFolder[] = "SOCNUEVO";
const char kMarker[] = "COMPLETO";

// The file's (or folder's) contents and name on disk, whatever the host
// still holds in its caches.
void syncPath(const fs::path& path, bool folder) {
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) throw xb::FileError(path.string() + ": cannot open: " + std::strerror(errno));
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0) throw xb::FileError(path.string() + ": cannot flush: " + std::strerror(err));
}

std::vector<fs::path> stagedFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != kMarker) files.push_back(entry.path());
    return files;
}

// Renames every file left in the folder over its namesake of the working
// folder (found whatever its case), then removes the folder.
void finish(const xb::DosDrive& drive, const fs::path& folder, const std::function<void()>& afterEachRename) {
    for (const fs::path& file : stagedFiles(folder)) {
        fs::rename(file, drive.resolve(file.filename().string()));
        if (afterEachRename) afterEachRename();
    }
    syncPath(drive.workingFolder(), true);
    fs::remove(folder / kMarker);
    fs::remove_all(folder);
}

}  // namespace

StagedFiles::StagedFiles(const xb::DosDrive& drive) : drive_(drive), folder_(drive.resolve(kFolder)) {
    fs::remove_all(folder_);
    fs::create_directory(folder_);
}

StagedFiles::~StagedFiles() {
    if (committed_) return;
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

fs::path StagedFiles::path(std::string_view name) const { return folder_ / std::string(name); }

void StagedFiles::commit(const std::function<void()>& afterEachRename) {
    for (const fs::path& file : stagedFiles(folder_)) syncPath(file, false);
    syncPath(folder_, true);
    {
        // From here on the replacement counts as done.
        xb::OsFile marker = xb::OsFile::create((folder_ / kMarker).string());
        marker.sync();
    }
    syncPath(folder_, true);
    committed_ = true;
    finish(drive_, folder_, afterEachRename);
}

void finishStagedFiles(const xb::DosDrive& drive) {
    const fs::path folder = drive.resolve(kFolder);
    if (!fs::is_directory(folder)) return;
    // Every workstation opens the texts table; holding it exclusive proves
    // that no other one runs, so no replacement is under way elsewhere.
    xb::OsFile texts;
    const char* textsFile = tableDef(kAreaTexto).file;
    if (drive.exists(textsFile)) {
        try {
            texts = xb::OsFile::open(drive.resolve(textsFile).string(), xb::Share::Exclusive, true);
        } catch (const xb::FileInUse&) {
            return;
        }
    }
    if (fs::exists(folder / kMarker))
        finish(drive, folder, {});
    else
        fs::remove_all(folder);
}

}  // namespace tav
