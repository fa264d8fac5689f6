#include "core/company_prompt.h"

#include "core/company_search.h"
#include "runtime/cp850.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "core/screen_kit.h"
#include "core/reservation.h"
#include "core/section_io.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

namespace {

// The keys that answer the number prompt outside its check: "+" new
// company (999), "-" leave (-1), "." search (0).
constexpr int kHotKeys[] = {'+', '-', '.'};

const std::string kTakeOver = "¡ RESERVADA POR UN PUESTO INACTIVO ! ¿ LA TOMA ?  [ ]  [+] Sí / [-] No"_cp;
// The answer field, inside the brackets of the prompt written at column 4.
const int kTakeOverField = 4 + static_cast<int>(kTakeOver.find("[ ]")) + 1;

// While the status text offers the creation of a new company ("(+)"),
// refusals are told after "(+) Alta "; otherwise they replace the text.
void setStatus(Program& p, std::string_view offeringCreation, std::string_view otherwise) {
    const bool offers = p.MMENSAJE.compare(0, 3, "(+)") == 0;
    p.MMENSAJE = std::string(offers ? offeringCreation : otherwise);
}

// Reads MNUMERO on the message line: 1 to 998, or a hot key's answer.
void askCompanyNumber(Program& p) {
    p.readOptions.confirm = false;
    for (int key : kHotKeys) p.keyboard().bind(key, F_SETMENU(p, key));
    p.bell();
    p.message("¿ EMPRESA ?       (.) Buscar / (-) Salir / "_cp + p.MMENSAJE);
    xb::Read read = newRead(p);
    F_GET(read, 23, 17, "MNUMERO", p.MNUMERO, "999", {},
          [&p](xb::Get&) { return p.MNUMERO > 0 && p.MNUMERO < 999; });
    read.run();
    for (int key : kHotKeys) p.keyboard().unbind(key);
    p.restoreConfirm();
}

// A company whose marker its holder left behind when it died: the operator
// may take it over. True when it is now this workstation's.
bool offerTakeOver(Program& p) {
    const std::string option = p.MOPCION;  // the menu's option, which the prompt returns
    const bool take = oneKeyPrompt(p, kTakeOver, kTakeOverField, "+-") && p.MOPCION == "+";
    p.MOPCION = option;
    p.message("");
    if (take) return takeOverCompany(p);
    letGoCompany(p);
    return false;
}

}  // namespace

std::string F_RENTA(Program& p) {
    p.MNOMBRE = xb::spaces(35);
    for (;;) {
        askCompanyNumber(p);
        F_CIERCUAD(p);  // the search window, left open under the prompt
        p.message("");

        if (p.MNUMERO == -1) {
            p.screen().write(1, 1, xb::spaces(78));
            p.MNUMERO = 0;
            p.MMENSAJE = "";
            return "-";
        }
        if (p.MNUMERO == 0) {
            F_LOCA(p, "EMPRESAS");
            setStatus(p, "(+) Alta ", "ELIJA DECLARACION");
            continue;
        }
        if (p.MNUMERO == 999) return "+";

        xb::WorkArea& company = p.areas.select(kAreaEmpre);
        if (!company.seek(xb::Decimal(p.MNUMERO, 0))) {
            setStatus(p, "(+) Alta  ¡ NO EXISTE !"_cpv, " ¡ NO EXISTE !"_cpv);
            continue;
        }
        const Reservation reservation = reserveCompany(p);
        if (reservation == Reservation::Busy ||
            (reservation == Reservation::Abandoned && !offerTakeOver(p))) {
            setStatus(p, "(+) Alta  ¡ RESERVADA !"_cpv, " ¡ EMPRESA RESERVADA !"_cpv);
            continue;
        }

        p.MREGISLIS = company.recNo();
        p.MNOMBRE = company.text("NOMBRE");
        p.MPERINI = company.date("PERINI");
        p.MPERFIN = company.date("PERFIN");
        writeCompanyLine(p);
        p.MMENSAJE = "";
        F_DATOSINI(p, static_cast<int>(p.MNUMERO));
        return p.MOPCION;
    }
}

}  // namespace tav
