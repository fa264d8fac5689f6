#pragma once
// DOS-style paths on the host file system.
//
// The program speaks of files the DOS way: "SOCEMPRE.DBF" and
// ".\MEMORIAS\MEM17012.TXT" in the working folder, "\AEAT\200\20017012.SOC"
// from the root of the current drive, "C:\TAVI16\SOCMEMOR.MEM" with a drive
// letter. The working folder is the folder the program runs in and the
// drive root is the folder above it, so a working folder ".../TAVI17" has
// ".../TAVI16" and ".../AEAT/200" beside it. Every drive letter maps to that
// same root.
//
// Names are CP850 bytes; host names are their UTF-8 form. '\' and '/' both
// separate components. As in DOS, blanks at the end of a component are not
// part of the name ("\TAVI16  \SOCMEMOR.MEM" is "\TAVI16\SOCMEMOR.MEM"), and
// a component of blanks only counts as empty. Each component that already
// exists on disk is found whatever its case (an exact match wins; otherwise
// the first match in byte order of the host name); a component that does
// not exist keeps the name as written, so new files are created as the
// program names them.
//
// Paths are resolved lexically first: "." is dropped and ".." climbs one
// component; a ".." that would climb above the drive root, a NUL byte or an
// empty path is refused with PathError. Nothing built from operator input
// can therefore name a file outside the drive root (symbolic links inside
// the root are followed as the host does).
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace xb {

class PathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DosDrive {
public:
    // `workingFolder` is made absolute and normalised; its parent is the
    // drive root (a working folder that is the host root is its own root).
    explicit DosDrive(const std::filesystem::path& workingFolder);

    const std::filesystem::path& workingFolder() const { return work_; }
    const std::filesystem::path& root() const { return root_; }

    // The host path of a DOS path. Throws PathError.
    std::filesystem::path resolve(std::string_view dosPath) const;
    // Whether the DOS path names an existing file or folder. Throws
    // PathError as resolve() does.
    bool exists(std::string_view dosPath) const;
    // Creates the folders of a DOS folder path that do not exist yet (MD
    // for each level) and returns its host path. Throws PathError, or
    // std::filesystem::filesystem_error when the host refuses.
    std::filesystem::path makeFolders(std::string_view dosFolder) const;

private:
    std::filesystem::path work_;
    std::filesystem::path root_;
};

}  // namespace xb
