// "[3] Configuraciones": the bell, the confirmation of entries, the cursor
// shape, the colours and the viewer program, applied as soon as they are
// changed and saved to the settings file when the operator accepts them.
#include "core/screen_kit.h"
#include "core/settings.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "utilities/maintenance.h"

namespace tav {

using namespace xb::literals;

namespace {

constexpr int kLabelCol = 11;
constexpr int kFieldCol = 32;
const char kBellCharacter[] = "\x07";

struct Form {
    std::string bell, confirm, colour, viewer;
    int64_t cursor = 1;

    explicit Form(const Program& p)
        : bell(p.setting("MMEMAVISO") == kBellCharacter ? "+" : "-"),
          confirm(xb::padRight(p.setting("MMEMCONFIR"), 1)),
          colour(xb::padRight(p.setting("MMEMCOLOR"), 1)),
          viewer(xb::padRight(p.setting("MMEMDIRWIN"), 39)),
          cursor(p.MCURSOR) {}
};

void drawForm(Program& p) {
    F_CENTRA(p, 3, 1, 78, " 3.3.- CONFIGURACIONES ");
    writeLines(p, 7, kLabelCol,
               {"Avisos Sonoros     :    (+/-)", "Confirmar Entradas :    (+/-)",
                "Tipo de Cursor     :    (1='_'/2='▄'/3='█'/4='▀')"_cpv, "Monitor en Color   :    (+/-)", "",
                "Datos de visor del", "Programa de Windows", "\\Ruta\\Programa Win.:"});
}

// The five fields; shown only when `edit` is false.
xb::ReadResult showFields(Program& p, Form& form, bool edit) {
    xb::Read read = newRead(p);
    const auto flag = [&p](xb::Get& g) { return F_MENU(p, g.value().text(), "+-"); };
    F_GET(read, 7, kFieldCol, "MAVISO", form.bell, "!", {}, flag);
    F_GET(read, 8, kFieldCol, "MMEMCONFIR", form.confirm, "!", {}, flag);
    F_GET(read, 9, kFieldCol, "MCURSOR", form.cursor, "9", {}, [&form](xb::Get&) {
        return form.cursor >= 1 && form.cursor <= 4;
    });
    F_GET(read, 10, kFieldCol, "MMEMCOLOR", form.colour, "!", {}, flag);
    F_GET(read, 14, kFieldCol, "MMEMDIRWIN", form.viewer, "@!");
    if (!edit) return {};
    return read.run();
}

// The new settings take effect at once; the screen is drawn again in the
// colours they choose.
void apply(Program& p, const Form& form) {
    p.setSetting("MMEMAVISO", form.bell == "+" ? kBellCharacter : "");
    p.setSetting("MMEMCONFIR", form.confirm);
    p.setSetting("MMEMCOLOR", p.con.hasColour() ? form.colour : "-");
    p.setSetting("MMEMDIRWIN", form.viewer);
    p.restoreConfirm();
    p.MCURSOR = form.cursor;
    p.screen().setCursorShape(static_cast<xb::CursorShape>(form.cursor));
    p.screen().setColour(p.colour() ? kNormalColour : "");
    drawMenuBackground(p);
}

}  // namespace

void editSettings(Program& p) {
    Form form(p);
    for (;;) {
        drawForm(p);
        showFields(p, form, false);
        if (!oneKeyPrompt(p, "¿ CORRECTO ?  [ ]  [+] Revisar"_cpv, 19, " +")) return;
        if (p.MOPCION == "+") {
            if (showFields(p, form, true).updated) apply(p, form);
            continue;
        }
        p.mem.set("MMEMCURSOR", xb::Value(xb::Decimal(form.cursor, 0)));
        try {
            saveSettings(p);
        } catch (const std::exception& e) {
            tellFailure(p, "¡ NO SE HA GRABADO LA CONFIGURACION ! "_cp, e);
        }
        return;
    }
}

}  // namespace tav
