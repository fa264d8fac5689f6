#pragma once
// xb::Viewer: shows a text file to the operator with the configured viewer
// program, waiting until it ends, and gives the program's screen back
// exactly as it was.
//
// The setting names one program; it is run directly with the file name as
// its only argument (never through a shell, never split into words, so no
// text in the setting or the file name can become a command). A setting
// that is empty, names a Windows program (a drive letter or backslashes,
// such as the shipped default "C:\WINDOWS\NOTEPAD"), or names a program
// that cannot be found or started, falls back to the TextViewer inside the
// console. The console is suspended around an external program, so the
// program has the terminal to itself and the screen is redrawn afterwards.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/text_viewer.h"

namespace xb {

class Console;

class Viewer {
public:
    enum class Shown { ByProgram, InConsole };

    explicit Viewer(Console& console) : console_(console) {}

    // Shows `path`; `encoding` is how the console viewer reads the file
    // (files for Windows viewers are ISO 8859-1). The program's exit status
    // is ignored. Throws FileError when the console viewer cannot read the file.
    Shown open(std::string_view setting, const std::string& path,
               TextEncoding encoding = TextEncoding::Latin1);

    // The program a setting runs, or nothing for the console viewer.
    static std::optional<std::string> programFor(std::string_view setting);

    // Larger files are refused by the console viewer.
    static constexpr size_t kMaxBytes = 64u << 20;

private:
    Console& console_;
};

}  // namespace xb
