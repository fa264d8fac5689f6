#include "statements/amount_columns.h"

#include "runtime/cp850.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

bool resultIsStorable(Program& p) {
    const Workspace& ws = p.ws;
    for (xb::Amount a : {ws.A_PASI1[kResultOfTheYear], ws.A_PASI2[kResultOfTheYear], ws.A_DIST1[1], ws.A_DIST2[1], ws.A_DIST1[12], ws.A_DIST2[12]})
        if (!fitsAmountField(a)) {
            p.bell();
            p.message("¡ RESULTADO DEL EJERCICIO FUERA DE LÍMITES ! NO SE GRABA ... "_cp);
            p.keyboard().waitKey();
            return false;
        }
    return true;
}

}  // namespace tav
