// The regime field of the characteristics screen: the table of regimes
// shown while it is read, and the windows that ask the type of a
// transparent entity or of a cooperative (with its tax rate).
#include <vector>

#include "register/identification.h"
#include "runtime/cp850.h"
#include "runtime/keyboard.h"
#include "runtime/text.h"
#include "core/screen_kit.h"

namespace tav {

using namespace xb::literals;

namespace {

constexpr int kRegimeTable[] = {6, 40, 22, 79};
constexpr int kTypesTable[] = {10, 54, 20, 79};

bool topWindowIs(const Program& p, const int (&corners)[4]) {
    return !p.A_MARCO.empty() &&
           p.A_MARCO.back() == std::string({static_cast<char>(corners[0]), static_cast<char>(corners[1]),
                                            static_cast<char>(corners[2]), static_cast<char>(corners[3])});
}

void closeIf(Program& p, const int (&corners)[4]) {
    if (topWindowIs(p, corners)) F_CIERCUAD(p);
}

void blank(Program& p, int row, int from, int to) { p.screen().write(row, from, xb::spaces(to - from + 1)); }

// What tells the two sub-type windows apart.
struct SubtypeWindow {
    std::string_view title;
    std::string_view allowed;           // the types accepted
    std::vector<std::string> names;     // A_TRANS or A_COOPE, from type 1
    bool cooperative;
};

bool listTypes(Program& p, const SubtypeWindow& w) {
    p.screen().write(21, 50, "Tipo s/Tabla");
    F_ABRECUAD(p, kTypesTable[0], kTypesTable[1], kTypesTable[2], kTypesTable[3], " TABLA DE TIPOS ");
    for (size_t k = 0; k < w.names.size(); ++k)
        p.screen().write(13 + static_cast<int>(k), 55, std::to_string(k + 1) + " : " + w.names[k] + "  ");
    return true;
}

// The rate of a cooperative; false when left with Esc.
bool readCooperativeRate(Program& p, int64_t& rate) {
    p.screen().write(21, 49, " 20%, 25%, 30% ó 35%"_cp);
    p.screen().write(12, 49, "Tipo de Gravamen ");
    p.screen().write(13, 49, "Rdos.Cooperativos");
    xb::Read read = newRead(p);
    F_GET(read, 13, 66, "MTIPOCOOP", rate, "99", {}, [&p](xb::Get& g) {
        const int64_t r = g.value().number().wholePart();
        if (r == 20 || r == 25 || r == 30 || r == 35) return true;
        p.bell();
        return false;
    });
    return !read.run().escaped;
}

bool runSubtypeWindow(Program& p, const SubtypeWindow& w) {
    p.keyboard().unbind(xb::K_ESC);
    F_ABRECUAD(p, 6, 48, 22, 79, w.title);
    std::string type = xb::padRight(p.ws.M_TIPOTRAN, 1);
    int64_t rate = p.ws.M_TIPOCOOP;
    p.MOPCION = " ";
    for (;;) {
        // The type, with the table of types beside it.
        p.readOptions.escape = true;
        p.screen().write(9, 49, "Tipo  ");
        bool escaped;
        {
            xb::Read read = newRead(p);
            F_GET(read, 9, 55, "MTIPO", type, "9", [&](xb::Get&) { return listTypes(p, w); },
                  [&](xb::Get&) { return F_MENU(p, type, w.allowed); });
            escaped = read.run().escaped;
        }
        closeIf(p, kTypesTable);
        if (!escaped && w.cooperative) escaped = !readCooperativeRate(p, rate);
        if (escaped) {
            p.MOPCION = "-";
            break;
        }
        // Confirmation: "+" asks again.
        const int t = type[0] - '0';
        if (t >= 1 && t <= static_cast<int>(w.names.size())) p.screen().write(9, 57, w.names[t - 1]);
        for (int row = 10; row <= 19; ++row) blank(p, row, 49, 78);
        p.readOptions.escape = false;
        p.MOPCION = " ";
        p.screen().write(21, 50, "¿VALE?  [ ] [+] Rev./[-] No"_cp);
        {
            xb::Read read = newRead(p);
            F_GET(read, 21, 59, "MOPCION", p.MOPCION, "#", {},
                  [&](xb::Get&) { return F_MENU(p, p.MOPCION, " +-"); });
            read.run();
        }
        if (p.MOPCION != "+") break;
        blank(p, 21, 49, 78);
    }
    F_CIERCUAD(p);
    p.readOptions.escape = false;
    p.keyboard().bind(xb::K_ESC, F_ESCAPE(p));
    if (p.MOPCION == "-") {
        p.MOPCION = " ";
        return false;
    }
    p.ws.M_TIPOTRAN = type;
    if (w.cooperative) p.ws.M_TIPOCOOP = static_cast<int>(rate);
    if (w.allowed.find(type[0]) == std::string_view::npos) {
        p.MOPCION = " ";
        return false;
    }
    blank(p, 6, 47, 78);
    p.screen().write(6, 47, w.names[static_cast<size_t>(type[0] - '1')]);
    return true;
}

SubtypeWindow transparency() {
    const FixedLists& l = fixedLists();
    return {" CARACTER DE TRANSPARENCIA ", "1345", std::vector<std::string>(l.A_TRANS.begin(), l.A_TRANS.end()),
            false};
}

SubtypeWindow cooperative() {
    const FixedLists& l = fixedLists();
    return {" CARACTER DE COOPERATIVA ", "123", std::vector<std::string>(l.A_COOPE.begin(), l.A_COOPE.end()),
            true};
}

}  // namespace

bool F_WHEREGIM(Program& p) {
    p.message("Régimen s/ Tabla"_cp);
    F_ABRECUAD(p, kRegimeTable[0], kRegimeTable[1], kRegimeTable[2], kRegimeTable[3], " TABLA DE REGIMENES ");
    const FixedLists& l = fixedLists();
    for (int k = 1; k <= 10; ++k) p.screen().write(8 + k, 42, std::to_string(k - 1) + " : " + l.A_REGIM[k]);
    return true;
}

bool F_VALREGIM(Program& p, const std::string& code) {
    if (code.size() != 1 || code[0] < '0' || code[0] > '9') {
        p.bell();
        return false;
    }
    closeIf(p, kRegimeTable);
    blank(p, 6, 26, 78);
    p.screen().write(6, 26, fixedLists().A_REGIM[code[0] - '0' + 1]);
    if (code == "3") return F_REGTRANS(p);
    if (code == "4") return F_REGCOOPE(p);
    return true;
}

bool F_REGIM(Program& p, std::string_view kind, const std::string& value) {
    if (kind == "1") {
        if (value == " " || value == "+") return true;
        p.bell();
        return false;
    }
    const int64_t n = xb::val(value).wholePart();
    return xb::isBlank(value) || n == 1 || n == 2;
}

bool F_REGTRANS(Program& p) { return runSubtypeWindow(p, transparency()); }
bool F_REGCOOPE(Program& p) { return runSubtypeWindow(p, cooperative()); }
bool F_WHETRANS(Program& p) { return listTypes(p, transparency()); }
bool F_WHECOOPE(Program& p) { return listTypes(p, cooperative()); }

}  // namespace tav
