// rtdemo: a small demonstration of the console runtime on a real terminal.
// A framed window with two entry fields (a name and an amount); after the
// read the typed values are shown, a key ends the program, and once the
// terminal is given back the values are printed on standard output together
// with whether the terminal settings came back exactly as they were.
// With --hold the program then waits for a line typed on the terminal (in
// its normal, echoing mode) before it ends, so a test can see it.
// F2 on the final screen shows the values as a text file in the viewer
// named by --viewer PROGRAM (default "C:\WINDOWS\NOTEPAD", which falls back
// to the viewer inside the console).
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "runtime/console.h"
#include "runtime/cp850.h"
#include "runtime/number.h"
#include "runtime/picture.h"
#include "runtime/read.h"
#include "runtime/terminal_backend.h"
#include "runtime/text.h"
#include "runtime/viewer.h"

using namespace xb::literals;

namespace {

bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

void centre(xb::Screen& screen, int row, int left, int right, const std::string& text,
            xb::ColourSlot slot = xb::ColourSlot::Standard) {
    int col = (left + right - static_cast<int>(text.size())) / 2;
    screen.write(row, col, text, slot);
}

// Writes the values to a temporary text file and opens it in the viewer.
void showInViewer(xb::Console& console, const std::string& setting, const std::string& name,
                  xb::Amount amount) {
    std::string path = (std::filesystem::temp_directory_path() / "rtdemo-XXXXXX").string();
    int fd = ::mkstemp(path.data());
    if (fd < 0) return;
    ::close(fd);
    {
        std::ofstream out(path, std::ios::binary);
        out << "VALORES DEL RUNTIME\r\n";
        out << "Nombre  : " << xb::trimRight(name) << "\r\n";  // CP850, shown as such
        out << "Importe : " << xb::trim(xb::formatNumber(amount, xb::Picture("99,999,999.99"))) << "\r\n";
    }
    xb::Viewer(console).open(setting, path, xb::TextEncoding::Cp850);
    std::filesystem::remove(path);
}

}  // namespace

int main(int argc, char** argv) {
    bool hold = false;
    std::string viewerSetting = "C:\\WINDOWS\\NOTEPAD";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0) hold = true;
        else if (std::strcmp(argv[i], "--viewer") == 0 && i + 1 < argc) viewerSetting = argv[++i];
        else {
            std::fprintf(stderr, "usage: rtdemo [--hold] [--viewer PROGRAM]\n");
            return 2;
        }
    }
    termios before{};
    if (!::isatty(0) || ::tcgetattr(0, &before) != 0) {
        std::fprintf(stderr, "rtdemo: standard input is not a terminal\n");
        return 2;
    }
    std::string name(30, ' ');
    xb::Amount amount;
    xb::ReadResult result;
    const xb::Picture amountPicture("99,999,999.99");
    try {
        xb::Console console(std::make_unique<xb::TerminalBackend>());
        xb::Screen& screen = console.screen();
        screen.setColour(console.hasColour() ? "N/W,GR+/B+,,,W/B" : "W/N,N/W,,,W/N");
        screen.clear();
        screen.box(0, 0, 24, 79, "╔═╗║╝═╚║"_cp, "░"_cp[0]);
        screen.box(6, 12, 16, 67, "╔═╗║╝═╚║"_cp, ' ');
        centre(screen, 7, 12, 67, " DEMOSTRACIÓN DEL RUNTIME "_cp, xb::ColourSlot::Enhanced);
        screen.write(9, 15, "Nombre  :");
        screen.write(10, 15, "Importe :");
        screen.write(14, 15, "[Intro] siguiente   [Av.Pág] terminar   [Esc] abandonar"_cp);

        xb::ReadOptions options;
        options.confirm = true;
        xb::Read read(console, options);
        read.add(xb::Get(9, 25, "MNOMBRE", name, "@!"));
        read.add(xb::Get(10, 25, "MIMPORTE", amount, "99,999,999.99"));
        result = read.run();

        screen.scroll(12, 13, 15, 66, 0);
        screen.write(12, 15, result.escaped ? "Abandonado." : "Valores tecleados:");
        screen.write(13, 15, "[" + xb::trimRight(name) + "] [" + xb::formatNumber(amount, amountPicture) + "]");
        screen.write(15, 15, "[F2] ver en el visor   otra tecla: salir");
        while (console.keyboard().waitKey() == xb::K_F2) showInViewer(console, viewerSetting, name, amount);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rtdemo: %s\n", e.what());
        return 1;
    }
    termios after{};
    bool restored = ::tcgetattr(0, &after) == 0 && sameSettings(before, after);
    std::printf("rtdemo: nombre=[%s] importe=[%s] %s%s\n", xb::toUtf8(xb::trimRight(name)).c_str(),
                xb::trim(xb::formatNumber(amount, amountPicture)).c_str(),
                result.escaped ? "abandonado " : "",
                restored ? "terminal restored" : "terminal NOT restored");
    std::fflush(stdout);
    if (hold) {
        char line[256];
        if (!std::fgets(line, sizeof line, stdin)) return 1;
    }
    return restored ? 0 : 1;
}
