// Option 6 of the declaration menu: the data of the annual accounts that
// the statements do not hold.
#include "accounts/accounts.h"
#include "core/menu_screen.h"
#include "core/screen_kit.h"
#include "runtime/cp850.h"

namespace tav {

using namespace xb::literals;

namespace {

void drawMenu(Program& p) {
    drawCompanyMenuScreen(p, " 1.6.- OTROS DATOS CUENTAS ANUALES ");
    xb::Screen& s = p.screen();
    s.write(8, 17, "[1] Memoria Anual : Cuadros normalizados");
    s.write(10, 17, "[2] Informe de Gestión"_cp);
    s.write(12, 17, "[3] Certificación Junta"_cp);
    s.write(14, 17, "[4] Datos Presentante para Instancia de Cuentas");
}

}  // namespace

void ENTRACUE(Program& p) {
    // The label lines of the screens are drawn by the page engine: on screen.
    p.setSetting("MMEMLASER", "-");
    for (;;) {
        drawMenu(p);
        if (!F_OPCION(p, "1234-")) return;
        switch (p.MOPCION[0]) {
            case '1':
                // Leaving one table goes on to the next.
                for (const notes::TableSection& table : notes::tableSections()) F_CUEMEMOR(p, table.code);
                break;
            case '2': F_CUEINFOR(p); break;
            case '3': F_CUECERTI(p); break;
            case '4': F_CUEPRESE(p); break;
        }
    }
}

}  // namespace tav
