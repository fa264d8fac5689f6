#include "core/screen_kit.h"

#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

bool F_ABRECUAD(Program& p, int top, int left, int bottom, int right, std::string_view title) {
    xb::Screen& s = p.screen();
    p.A_VENTANA.push_back(s.save(top, left, bottom, right));
    p.A_MARCO.push_back({static_cast<char>(top), static_cast<char>(left),
                         static_cast<char>(bottom), static_cast<char>(right)});
    s.scroll(top, left, bottom, right, 0);
    s.setCursor(top, left);
    p.titleColour();
    s.box(top, left, top + 2, right, p.MMARCO, "░"_cpv[0]);
    s.box(bottom - 2, left, bottom, right, p.MMARCO);
    s.box(top, left, bottom, right, p.MMARCO);  // last, so its edges stay whole
    p.normalColour();
    F_CENTRA(p, top + 1, left + 1, right - 1, title);
    return true;
}

bool F_CIERCUAD(Program& p) {
    if (p.A_VENTANA.empty()) return true;
    p.screen().restore(p.A_VENTANA.back());
    p.A_VENTANA.pop_back();
    p.A_MARCO.pop_back();
    return true;
}

void tellFailure(Program& p, std::string_view text, const std::exception& e) {
    p.bell();
    p.message(xb::left(std::string(text) + xb::fromUtf8(e.what()), 75));
    p.keyboard().waitKey();
}

bool F_CENTRA(Program& p, int row, int left, int right, std::string_view text) {
    p.titleColour();
    p.screen().write(row, (left + right - static_cast<int>(text.size())) / 2, text);
    p.normalColour();
    return true;
}

bool F_MENU(Program& p, std::string_view value, std::string_view allowed) {
    const size_t n = value.size();
    if (n > 0)
        for (size_t i = 0; i + n <= allowed.size(); i += n)
            if (allowed.substr(i, n) == value) return true;
    p.bell();
    return false;
}

bool oneKeyPrompt(Program& p, std::string_view text, int fieldCol, std::string_view allowed) {
    p.readOptions.confirm = false;  // one keystroke completes the field
    p.bell();
    p.MOPCION = " ";
    p.message(text);
    do {
        xb::Read read = newRead(p);
        F_GET(read, 23, fieldCol, "MOPCION", p.MOPCION, "#", {},
              [&](xb::Get&) { return F_MENU(p, p.MOPCION, allowed); });
        read.run();
    } while (!F_MENU(p, p.MOPCION, allowed));
    p.restoreConfirm();
    return p.MOPCION != "-";
}

bool F_OPCION(Program& p, std::string_view allowed) {
    return oneKeyPrompt(p, "¿ OPCION ?   [ ]  [-] Salir"_cp + p.MMENSAJE, 18, allowed);
}

bool F_CORRECTO(Program& p, std::string_view allowed) {
    return oneKeyPrompt(p, "¿ CORRECTO ?  [ ]  [+] Revisar / [-] Desechar Cambios"_cp, 19, allowed);
}

void drawMainFrames(Program& p) {
    p.screen().box(22, 0, 24, 79, p.MMARCO);
    p.screen().box(2, 0, 24, 79, p.MMARCO);
}

void drawTitleBand(Program& p) {
    p.titleColour();
    p.screen().box(2, 0, 4, 79, p.MMARCO, "░"_cpv[0]);
    drawMainFrames(p);
    p.normalColour();
}

void drawMenuBackground(Program& p) {
    p.screen().clear();
    drawTitleBand(p);
    p.MPANTAMENU = p.screen().saveAll();
}

void writeCompanyLine(Program& p) {
    xb::Screen& s = p.screen();
    s.write(1, 0, xb::spaces(80));
    s.write(1, 4, "Empresa    : ");
    s.write(1, 17, xb::str(p.MNUMERO, 3));
    s.write(1, 21, p.MNOMBRE);
}

bool F_TITULO(Program& p, std::string_view key) {
    const int previous = p.areas.currentNumber();
    xb::WorkArea& texts = p.areas.select(kAreaTexto);
    if (key == "NO")
        texts.skip(1);
    else
        texts.seek(std::string(key));
    xb::Screen& s = p.screen();
    p.titleColour();
    s.write(3, 1, xb::replicate("░"_cpv, 78));
    F_CENTRA(p, 3, 1, 78, " " + xb::trim(texts.text("TEXTO")) + " ");
    p.normalColour();
    texts.skip(2);
    for (int row = 5; row <= 21; ++row) {
        if (row > 5) texts.skip(1);
        s.write(row, 1, xb::left(texts.text("TEXTO"), 78));
    }
    p.areas.select(previous);
    return true;
}

bool F_WHEN(Program& p, int kind, std::string_view hint) {
    p.message("");
    if (kind == 1) p.message(hint);
    if (kind == 3) p.message("Dato obligatorio"_cp + std::string(hint));
    return true;
}

xb::KeyHandler F_SETMENU(Program& p, int key) {
    return [&p, key](std::string_view) {
        xb::Read* read = p.reads.current();
        if (!read || !read->activeGet()) return;
        if (key == xb::K_PGDN || key == xb::K_PGUP) {
            p.bell();
            return;
        }
        xb::Get& get = *read->activeGet();
        const bool numeric = get.type() == 'N';
        switch (key) {
            case '+': get.assign(numeric ? xb::Value(xb::Decimal(999, 0)) : xb::Value("+")); break;
            case '-': get.assign(numeric ? xb::Value(xb::Decimal(-1, 0)) : xb::Value("-")); break;
            case '.': get.assign(numeric ? xb::Value(xb::Decimal(0, 0)) : xb::Value(".")); break;
            default: return;
        }
        read->terminate();
    };
}

xb::KeyHandler F_ESCAPE(Program& p) {
    return [&p](std::string_view) {
        p.MPASA = "+";
        if (xb::Read* read = p.reads.current()) read->terminate();
        for (int k : {int('+'), int('-'), int('.'), xb::K_PGDN, xb::K_PGUP, xb::K_HOME, xb::K_END,
                      xb::K_INS, xb::K_DEL, xb::K_UP, xb::K_DOWN, xb::K_RIGHT, xb::K_LEFT, xb::K_ESC})
            p.keyboard().unbind(k);
        p.MOPCION = "-";
    };
}

xb::KeyHandler F_SETVALID(Program& p, int key) {
    return [&p, key](std::string_view) {
        p.M_ULTIMA_T = key;
        if (xb::Read* read = p.reads.current()) read->terminate();
    };
}

xb::KeyHandler F_SETKEY(Program& p, int key) {
    return [&p, key](std::string_view) {
        p.M_ULTIMA_T = key;
        p.keyboard().pushKey(xb::K_ENTER);
    };
}

}  // namespace tav
