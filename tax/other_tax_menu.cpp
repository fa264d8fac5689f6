// The menu of the other data of the corporate tax return: holdings and
// shareholders, tax havens, deductions, special regimes, related parties
// and the liquidation.
#include <functional>

#include "runtime/cp850.h"
#include "runtime/picture.h"
#include "core/menu_screen.h"
#include "core/screen_kit.h"
#include "store/tables.h"
#include "tax/deductions.h"
#include "tax/other_tax_menu.h"
#include "core/row_list.h"
#include "tax/adjustments.h"
#include "tax/cooperatives.h"
#include "tax/liquidation.h"
#include "tax/transparency.h"
#include "tax/groups.h"
#include "tax/joint_taxation.h"
#include "store/tax_regimes.h"

namespace tav {

using namespace xb::literals;

namespace {

void drawMenu(Program& p) {
    drawCompanyMenuScreen(p, " 1.5.- OTROS DATOS I.SOCIEDADES ");
    xb::Screen& s = p.screen();
    s.write(6, 16, "»[1] Participaciones             (Pág. 2 )"_cp);
    s.write(8, 16, "»[2] Oper.Paraísos Fiscales      (Pág. 19)"_cp);
    s.write(10, 16, "»[3] Compensaciones/Deducciones  (Pág. 15, 16 y 17)"_cp);
    s.write(12, 17, "[4] Agrup.Int.Econ./UTE         (Pág. 22)"_cp);
    s.write(14, 17, "[5] Cooperativas                (Pág. 20)"_cp);
    s.write(16, 17, "[6] Tributación Conjunta        (Pág. 24)"_cp);
    s.write(18, 16, "»[7] Operaciones Vinculadas      (Pág. 20)"_cp);
    s.write(20, 16, "»[8] Liquidación                 (Pág. 12, 13 y 14)"_cp);
    // The options of the company's own regime are marked too.
    const Workspace& ws = p.ws;
    if (ws.M_REGTRIBU == "3") s.write(12, 16, "»"_cp);
    if (ws.M_REGTRIBU == regime::kCooperative) s.write(14, 16, "»"_cp);
    if (ws.M_REGCONJU == "+") s.write(16, 16, "»"_cp);
}

// Runs lists with the deleted records of the characteristics table in
// sight, so that their saves reuse them; stops at the first abandoned one.
void withDeletedVisible(Program& p, const std::function<void()>& lists) {
    xb::WorkArea& carac = p.area(kAreaCarac);
    carac.setHideDeleted(false);
    lists();
    carac.setHideDeleted(true);
}

}  // namespace

void ENTRASOC(Program& p) {
    p.MMENSAJE = "";
    p.setSetting("MMEMLASER", "-");
    for (;;) {
        drawMenu(p);
        if (!F_OPCION(p, "12345678-")) return;
        writeCompanyLine(p);
        switch (p.MOPCION[0]) {
            case '1':
                withDeletedVisible(p, [&] {
                    // The first screen abandoned ends the option.
                    if (!F_ENTRA(p, "P2", "PA") || !F_ENTRA(p, "P1", "NO")) return;
                    if (p.ws.M_REGGRUPO == "+" && !F_SOCGRUPO(p)) return;
                    if (p.ws.M_REGFUSIO == "+") F_SOCFUSIO(p);
                });
                break;
            case '2':
                withDeletedVisible(p, [&] {
                    if (F_ENTRA(p, "P3", "PF")) F_ENTRA(p, "P4", "NO");
                });
                break;
            case '3': F_SOCDEDUC(p); break;
            // The special regimes, each only for the companies of its regime.
            case '4':
                if (p.ws.M_REGTRIBU == regime::kTransparency) F_SOCTRANS(p);
                break;
            case '5':
                if (p.ws.M_REGTRIBU == regime::kCooperative) F_SOCCOOPE(p);
                break;
            case '6': F_SOCCONJU(p); break;
            case '7': withDeletedVisible(p, [&] { F_ENTRA(p, "VI", "VI"); }); break;
            case '8':
                // The liquidation starts from the tax base the adjustments
                // leave, so only after the whole chain was accepted.
                if (F_SOCAJUST(p)) F_SOCLIQUI(p);
                break;
            default:
                break;
        }
    }
}

}  // namespace tav
