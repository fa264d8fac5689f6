/*
 * Decides how a file is shown. programFor turns the setting into a program to run, or nothing.
 * open either runs that program with the console suspended, or reads the whole file and gives its
 * lines to the in-console TextViewer. A program that cannot be started falls through to the
 * console path.
 */
#include "runtime/viewer.h"

#include <filesystem>

#include "runtime/console.h"
#include "runtime/os_file.h"
#include "runtime/process.h"
#include "runtime/text.h"

namespace xb {

std::optional<std::string> Viewer::programFor(std::string_view setting) {
    std::string name = trim(setting);
    if (name.empty()) return std::nullopt;
    // A backslash anywhere, or a colon as the second character (as in "C:..."), marks a Windows
    // program, which is never searched for.
    bool windows = name.find('\\') != std::string::npos || (name.size() >= 2 && name[1] == ':');
    if (windows) return std::nullopt;
    return findProgram(name);
}

Viewer::Shown Viewer::open(std::string_view setting, const std::string& path, TextEncoding encoding) {
    if (auto program = programFor(setting)) {
        try {
            // The suspension ends with the try block, so the console is back before any fallback
            // draws on it.
            ConsoleSuspension suspended(console_);
            runProgram(*program, {path});
            return Shown::ByProgram;
        } catch (const ProcessError&) {
            // Could not be started after all: show it here instead.
        }
    }
    OsFile file = OsFile::open(path, Share::Shared, /*readOnly=*/true);
    int64_t size = file.size();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxBytes)
        throw FileError(path + ": too large to show (" + std::to_string(size) + " bytes)");
    std::string bytes(static_cast<size_t>(size), '\0');
    // readAt may return fewer bytes than the size; resize trims the buffer to what was read.
    bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
    file.close();
    TextViewer viewer(console_);
    viewer.show(std::filesystem::path(path).filename().string(), splitLines(bytes, encoding));
    return Shown::InConsole;
}

}  // namespace xb
