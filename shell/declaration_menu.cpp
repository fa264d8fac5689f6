#include "shell/declaration_menu.h"

#include "accounts/accounts.h"
#include "core/company_prompt.h"
#include "register/identification.h"
#include "return/visualisation.h"
#include "runtime/cp850.h"
#include "core/menu_screen.h"
#include "core/screen_kit.h"
#include "statements/statements.h"
#include "core/reservation.h"
#include "store/tables.h"
#include "tax/finishing.h"
#include "tax/other_tax_menu.h"

namespace tav {

using namespace xb::literals;

namespace {

// The return can be shown and filed once it is finished ("- ") or printed.
bool returnFinished(const xb::WorkArea& company) {
    const std::string estado = company.text("ESTADO");
    return estado == "- " || estado == "+ ";
}

// The accounts run needs both the accounts and the notes past unfinished.
bool accountsFinished(const xb::WorkArea& company) {
    return company.text("CUENTA") != "  " && company.text("MEMORIA") != "  ";
}

// The companies table on the selected company's record, read afresh.
xb::WorkArea& selectedCompany(Program& p) {
    xb::WorkArea& company = p.areas.select(kAreaEmpre);
    if (p.MREGISLIS > 0) company.goTo(static_cast<uint32_t>(p.MREGISLIS));
    return company;
}

void drawMenu(Program& p) {
    drawCompanyMenuScreen(p, " 1.- PREPARAR DECLARACIONES ");
    for (const DeclarationOption& option : declarationOptions()) p.screen().write(option.row, 17, option.text);
}

}  // namespace

const std::array<DeclarationOption, 9>& declarationOptions() {
    static const std::array<DeclarationOption, 9> options = {{
        {'1', 5, "[1] Datos de Identificación"_cpv, ENTRACAR, nullptr, {}},
        {'2', 7, "[2] Datos de Balance"_cpv, ENTRABAL, nullptr, {}},
        {'3', 9, "[3] Datos de Pérdidas y Ganancias"_cpv, ENTRAPER, nullptr, {}},
        {'4', 11, "[4] Datos de Estado de Cambios (Voluntario en I.S.)"_cpv, ENTRACAM, nullptr, {}},
        {'5', 13, "[5] Otros datos I. Sociedades"_cpv, ENTRASOC, nullptr, {}},
        {'6', 15, "[6] Otros datos Cuentas Anuales"_cpv, ENTRACUE, nullptr, {}},
        {'7', 17, "[7] Acabar Declaraciones"_cpv, ACABAR, nullptr, {}},
        {'8', 19, "[8] I. Sociedades: Visualizar/Internet"_cpv, VISUASOC, returnFinished,
         "¡ IMPUESTO DE SOCIEDADES INACABADO ! ... "_cpv},
        {'9', 21, "[9] Cuentas Anuales: Visualizar/Depósito Digital"_cpv, VISUACUE, accountsFinished,
         "¡ CUENTAS ANUALES INACABADAS ! ... "_cpv},
    }};
    return options;
}

void F_SOCENTRA(Program& p) {
    p.setSetting("MMEMLASER", "-");
    if (p.MNUMERO == 999) {
        ENTRACAR(p);
        if (p.MNUMERO == 0) {  // the creation was abandoned
            p.MMENSAJE = "";
            return;
        }
    }
    p.MMENSAJE = "";

    for (;;) {
        selectedCompany(p);
        drawMenu(p);
        if (!F_OPCION(p, "123456789-")) {
            releaseCompany(p);  // free again for every workstation
            return;
        }
        p.screen().restore(p.MPANTAMENU);
        writeCompanyLine(p);
        p.MMENSAJE = "";
        const DeclarationOption& option = declarationOptions()[p.MOPCION[0] - '1'];
        if (option.open && !option.open(selectedCompany(p))) {
            p.bell();
            p.message(option.refusal);
            p.keyboard().waitKey();
            continue;
        }
        option.action(p);
    }
}

}  // namespace tav
