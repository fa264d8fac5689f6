#include "shell/title_screen.h"

#include <array>

#include "runtime/cp850.h"
#include "runtime/get.h"
#include "runtime/text.h"
#include "core/screen_kit.h"
#include "core/settings.h"

namespace tav {

using namespace xb::literals;

namespace {

// "TAVIREN-17" in seven rows of block letters.
constexpr std::array<std::string_view, 7> kBlockLetters = {
    "██████  ████  ██  ██ ████ █████  ██████ ██  ██        ██  ██████"_cpv,
    "  ██   ██  ██ ██  ██  ██  ██  ██ ██     ███ ██       ███      ██"_cpv,
    "  ██   ██  ██ ██  ██  ██  ██  ██ ██     ██████        ██     ██ "_cpv,
    "  ██   ██████ ██  ██  ██  █████  █████  ██ ███ █████  ██    ██  "_cpv,
    "  ██   ██  ██ ██  ██  ██  ██ ██  ██     ██  ██        ██   ██   "_cpv,
    "  ██   ██  ██  ████   ██  ██  ██ ██     ██  ██        ██   ██   "_cpv,
    "  ██   ██  ██   ██   ████ ██  ██ ██████ ██  ██       ████  ██   "_cpv,
};

constexpr std::string_view kCredit = "Programa TAVIREN  ·  Asesoría Fiscal"_cpv;

// Columns 1-78 of one of the rows inside the frame.
std::string inside(std::string_view text) { return xb::padRight(text, 78); }

// The distributor's line: row 21 from column 21 to the frame, whatever the
// length of the text stored (an empty setting would give a field of one
// character).
constexpr int kDistributorRow = 21, kDistributorCol = 21, kDistributorWidth = 78 - kDistributorCol + 1;

}  // namespace

void TITULSOC(Program& p) {
    xb::Screen& s = p.screen();
    p.titleColour();
    s.clear();
    const std::string shade = xb::replicate("░"_cpv, 78);
    const std::string edge = xb::replicate("═"_cpv, 78);
    const std::string& side = "║"_cp;
    s.write(2, 0, "╔"_cp + edge + "╗"_cp);
    for (int row = 3; row <= 21; ++row) s.write(row, 0, side + shade + side);
    const int letters = (78 - static_cast<int>(kBlockLetters[0].size())) / 2 + 1;
    for (int i = 0; i < 7; ++i) {
        std::string line = shade;
        line.replace(static_cast<size_t>(letters - 1), kBlockLetters[i].size(), kBlockLetters[i]);
        s.write(7 + i, 1, line);
    }
    F_CENTRA(p, 15, 1, 78, " Impuesto de Sociedades y Cuentas Anuales PYMES ");
    F_CENTRA(p, 16, 1, 78, " Vs. 1.1w64 Ficheros Digitales ");
    p.titleColour();
    s.write(22, 0, "╠"_cp + edge + "╣"_cp);
    s.write(23, 0, side + inside("") + side);
    s.write(24, 0, "╚"_cp + edge + "╝"_cp);
    drawMainFrames(p);
    p.creditColour();
    s.scroll(18, 21, 20, 58, 0);
    s.write(19, 21 + (38 - static_cast<int>(kCredit.size())) / 2, kCredit);
    p.normalColour();
    std::string distributor = p.setting("MMEMDISTRI");
    if (!xb::isBlank(distributor)) {
        xb::Read read = newRead(p);
        F_GET(read, kDistributorRow, kDistributorCol, "MMEMDISTRI", distributor, "");
        read.display();
    }
}

void F_DISTRIBU(Program& p) {
    std::string distributor = xb::padRight(xb::left(p.setting("MMEMDISTRI"), kDistributorWidth), kDistributorWidth);
    {
        xb::Read read = newRead(p);
        F_GET(read, kDistributorRow, kDistributorCol, "MMEMDISTRI", distributor, "");
        read.run();
    }
    distributor = xb::trimRight(distributor);
    p.setSetting("MMEMDISTRI", distributor);
    saveSettings(p);
    p.screen().write(kDistributorRow, kDistributorCol, xb::padRight(distributor, kDistributorWidth));
}

}  // namespace tav
