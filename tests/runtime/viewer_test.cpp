/*
 * Tests the file viewer, which either runs an external program named by a setting, passing the
 * file as its one argument, or falls back to a scrolling console viewer that restores the caller's
 * screen. The console runs on a headless backend that plays a script of keys, written as braced
 * names and plain characters. When the script runs out, ScriptExhausted is thrown, and one test
 * relies on that to stop mid-view. The tests also cover splitLines, which turns file bytes into
 * display lines, and the TextViewer's keys and search.
 */
#include "runtime/viewer.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/console.h"
#include "runtime/cp850.h"
#include "runtime/headless_backend.h"
#include "runtime/os_file.h"
#include "tests/runtime/test_folder.h"

namespace {

using xb::TextEncoding;
using xbtest::TestFolder;

// Keeps a raw pointer to the backend so tests can read its frames and rows after the Console has
// taken ownership of it. The pointer stays valid while the harness lives. backend is declared
// first, so it is initialised before console takes it.
struct ViewerHarness {
    xb::HeadlessBackend* backend;
    xb::Console console;
    explicit ViewerHarness(std::string_view script)
        : backend(new xb::HeadlessBackend(script)),
          console(std::unique_ptr<xb::ConsoleBackend>(backend)) {}
};

std::string numberedLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// CRLF and LF both end a line, and a final line end adds no empty last line. A form feed breaks
// the line, a tab pads to the next multiple of 8 columns, a lone CR is dropped, and other control
// bytes become blanks. The same letter, given as Latin-1 bytes or as CP850 bytes, gives the same
// text.
TEST(SplitLines, LineEndsControlBytesAndEncodings) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\nc", TextEncoding::Cp850, {"a", "b", "c"}},
        {"a\r\n\r\n", TextEncoding::Cp850, {"a", ""}},
        {"p1\fp2", TextEncoding::Cp850, {"p1", "p2"}},
        {"x\ty", TextEncoding::Cp850, {"x       y"}},
        {"ab\rAB", TextEncoding::Cp850, {"abAB"}},
        {"a\x01z", TextEncoding::Cp850, {"a z"}},
        {"Pe\xf1" "a", TextEncoding::Latin1, {xb::fromUtf8("Peña")}},
        {"Pe\xa4" "a", TextEncoding::Cp850, {xb::fromUtf8("Peña")}},
        {"", TextEncoding::Cp850, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(xb::splitLines(c.bytes, c.encoding), c.lines);
    }
}

// programFor gives an empty result, so the console viewer is used, when the setting is a DOS-style
// path, is blank, names no program that exists, or holds shell syntax. Only an existing executable
// is taken, with blanks around it trimmed.
TEST(Viewer, WindowsAndMissingProgramsFallBackToTheConsoleViewer) {
    TestFolder dir;
    auto tool = dir.write("show", "#!/bin/sh\nexit 0\n", true);
    struct Case {
        std::string setting;
        bool console;
    } cases[] = {
        {"C:\\WINDOWS\\NOTEPAD", true},
        {"C:\\WINDOWS\\NOTEPAD                    ", true},
        {"\\UTIL\\VIEW", true},
        {"", true},
        {"   ", true},
        {"no-such-viewer-xb", true},
        {"true; rm -rf /tmp/x", true},  // one name, never a command line
        {tool, false},
        {"  " + tool + "  ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(!xb::Viewer::programFor(c.setting), c.console);
    }
}

// The script writes its argument count and each argument to a file. The file name holds blanks, a
// semicolon and $(...), so the check shows it arrives unchanged as one argument. The script exits
// with 3, and the screen is the same before and after.
TEST(Viewer, RunsTheProgramWithTheFileAsItsOnlyArgument) {
    TestFolder dir;
    auto tool = dir.write(
        "show", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + dir.file("seen") + "'\nexit 3\n", true);
    auto file = dir.write("VIS SOCIE;$(id).TXT", "text");
    ViewerHarness h("");
    h.console.screen().write(3, 3, "before");
    auto before = h.console.screen().saveAll();
    xb::Viewer viewer(h.console);
    EXPECT_EQ(viewer.open(tool, file), xb::Viewer::Shown::ByProgram);  // exit status ignored
    EXPECT_EQ(TestFolder::read(dir.file("seen")), "1\n" + file + "\n");
    EXPECT_EQ(h.console.screen().saveAll(), before);
}

TEST(Viewer, ConsoleViewerScrollsAndGivesTheScreenBack) {
    TestFolder dir;
    auto file = dir.write("VISSOCIE.TXT", numberedLines(60));
    ViewerHarness h("{PgDn}{Down}{Esc}");
    xb::Screen& screen = h.console.screen();
    screen.setColour("N/W,GR+/B+,,,W/B");
    screen.box(5, 5, 10, 40, "+-+|+-+|", ' ');
    screen.write(7, 7, "entry screen");
    screen.setCursor(7, 9);
    screen.setCursorShape(xb::CursorShape::FullBlock);
    auto before = screen.saveAll();

    xb::Viewer viewer(h.console);
    EXPECT_EQ(viewer.open("C:\\WINDOWS\\NOTEPAD", file), xb::Viewer::Shown::InConsole);

    // What the operator saw while pressing Esc: lines 25 to 47.
    const xb::Screen& shown = h.backend->frame();
    EXPECT_EQ(xb::rowUtf8(shown, 1), "line 25");
    EXPECT_EQ(xb::rowUtf8(shown, 23), "line 47");
    EXPECT_NE(xb::rowUtf8(shown, 0).find("VISSOCIE.TXT"), std::string::npos);
    EXPECT_NE(xb::rowUtf8(shown, 0).find("25-47 / 60"), std::string::npos);

    EXPECT_EQ(screen.saveAll(), before);
    EXPECT_EQ(screen.cursorRow(), 7);
    EXPECT_EQ(screen.cursorCol(), 9);
    EXPECT_EQ(screen.cursorShape(), xb::CursorShape::FullBlock);
}

TEST(TextViewer, KeysStopAtTheEnds) {
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i) lines.push_back(std::string(100, static_cast<char>('a' + i % 26)));
    struct Case {
        const char* keys;
        int top, left;
    } cases[] = {
        {"{Esc}", 0, 0},
        {"{Up}{PgUp}{Left}{Esc}", 0, 0},
        {"{PgDn}{PgDn}{Down}{Esc}", 7, 0},
        {"{End}{Up}{Esc}", 6, 0},
        {"{Right}{Right}{Right}{Right}{Esc}", 0, 20},
        {"{Right}{End}{Home}{Enter}", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ViewerHarness h(c.keys);
        xb::TextViewer viewer(h.console);
        viewer.show("T", lines);
        EXPECT_EQ(viewer.firstLine(), c.top);
        EXPECT_EQ(viewer.firstColumn(), c.left);
    }
}

// Sixty numbered lines, a mixed-case Spanish line and one whose text lies
// far to the right.
std::vector<std::string> searchLines() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 60; ++i) lines.push_back("line " + std::to_string(i));
    lines[39] = xb::fromUtf8("Compañía Ibérica de Señales");
    lines[44] = std::string(150, '.') + "TOTAL";
    return lines;
}

// Either / or b opens the search, and n or N repeats it forward. A search starts at the first line
// shown and wraps past the end, and matching ignores case. Near the end the top is held so the
// page stays full: a hit at index 58 of 60 gives top 37. A hit far to the right scrolls sideways.
// foundLine stays -1 when no search is made.
TEST(TextViewer, SearchBringsTheNextLineHoldingTheTextIntoView) {
    struct Case {
        const char* keys;
        int found, top, left;
    } cases[] = {
        {"/line 3{Enter}{Esc}", 2, 2, 0},
        {"/line 3{Enter}n{Esc}", 29, 29, 0},           // the next hit
        {"/line 3{Enter}nnN{Esc}", 31, 31, 0},         // lines 30, 31, 32
        {"bLINE 5{Enter}{Esc}", 4, 4, 0},              // either case
        {"/line 59{Enter}{Esc}", 58, 37, 0},           // the last screenful stays full
        {"/line 59{Enter}/line 2{Enter}{Esc}", 1, 1, 0},  // from the last hit on, round to the top
        {"{PgDn}/line{Enter}{Esc}", 23, 23, 0},        // from the first line shown
        {"/compañía ibér{Enter}{Esc}", 39, 37, 0},      // Spanish letters of either case
        {"/total{Enter}{Esc}", 44, 37, 75},            // sideways to show it
        {"/linx{Bs}e 7{Enter}{Esc}", 6, 6, 0},         // typing is corrected
        {"/line 7{Esc}{Down}{Esc}", -1, 1, 0},         // Esc abandons the search
        {"/line 7{Enter}{Down}n{Esc}", 6, 6, 0},           // the only hit, found again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ViewerHarness h(c.keys);
        xb::TextViewer viewer(h.console);
        viewer.show("T", searchLines());
        EXPECT_EQ(viewer.foundLine(), c.found);
        EXPECT_EQ(viewer.firstLine(), c.top);
        EXPECT_EQ(viewer.firstColumn(), c.left);
    }
}

// A failed search leaves the view and foundLine as they were and writes a notice on row 24. The
// script ends while the notice shows, so show throws ScriptExhausted. The second run checks that
// Down only clears the notice: the top stays 0 and row 24 shows the key line again.
TEST(TextViewer, ATextNoLineHoldsIsSaidOnTheBottomRow) {
    ViewerHarness h("{PgDn}/zzz{Enter}");
    xb::TextViewer viewer(h.console);
    EXPECT_THROW(viewer.show("T", searchLines()), xb::ScriptExhausted);
    EXPECT_NE(h.backend->row(24).find("No se encuentra \"zzz\""), std::string::npos) << h.backend->row(24);
    EXPECT_EQ(viewer.firstLine(), 23);  // the view stays where it was
    EXPECT_EQ(viewer.foundLine(), -1);

    // The next key takes the notice away and does nothing else; the key
    // line names the search.
    ViewerHarness again("/zzz{Enter}{Down}");
    xb::TextViewer second(again.console);
    EXPECT_THROW(second.show("T", searchLines()), xb::ScriptExhausted);
    EXPECT_EQ(second.firstLine(), 0);
    EXPECT_NE(again.backend->row(24).find("/ B: buscar"), std::string::npos);
}

// Opening a file that does not exist throws FileError, and its message holds the file name.
TEST(Viewer, AMissingFileIsReportedByName) {
    ViewerHarness h("");
    xb::Viewer viewer(h.console);
    try {
        viewer.open("", "/nonexistent/VISSOCIE.TXT");
        FAIL() << "no error";
    } catch (const xb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("VISSOCIE.TXT"), std::string::npos);
    }
}

}  // namespace
