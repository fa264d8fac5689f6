#include "return/visualisation.h"

#include "runtime/cp850.h"
#include "runtime/text.h"
#include "core/screen_kit.h"
#include "return/submission_file.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

namespace {

struct MenuLine {
    int row;
    std::string_view text;
};

// The pages every return has, marked as offered in their own text.
constexpr int kMenuCol = 16;
const MenuLine kAlwaysOffered[] = {
    {5, "»[1 ] Carátula Declaración"_cpv},
    {6, "»[2 ] Administr., Participaciones"_cpv},
    {7, "»[3 ] Balance                    (Pág. 3, 4, 5 y 6)"_cpv},
    {8, "»[7 ] Pérdidas y Ganancias       (Pág. 7, 8 y 19)"_cpv},
    {9, "»[10] Estado de Cambios          (Pág. 10 y 11)"_cpv},
    {10, "»[12] Liquidación                (Pág. 12, 13 y 14)"_cpv},
};

// The pages that depend on the company's regime: their row, text and code.
struct OptionalPage {
    int row;
    std::string_view text;
    std::string_view code;
    bool (*offered)(const Workspace& ws);
};
bool set(const std::string& flag) { return flag == "+"; }
const OptionalPage kOptional[] = {
    {11, "[15] Compensaciones/Deducciones  (I)"_cpv, "15",
     [](const Workspace& ws) { return set(ws.M_REGDEDU[1]) || set(ws.M_REGDEDU[2]); }},
    {12, "[16] Compensaciones/Deducciones  (II)"_cpv, "16", [](const Workspace& ws) { return set(ws.M_REGDEDU[3]); }},
    {13, "[17] Compensaciones/Deducciones  (III)"_cpv, "17",
     [](const Workspace& ws) { return set(ws.M_REGDEDU[4]) || set(ws.M_REGDEDU[5]) || set(ws.M_REGDEDU[6]); }},
    {14, "[21] Grupos"_cpv, "21", [](const Workspace& ws) { return set(ws.M_REGGRUPO); }},
    {15, "[22] Reser.Canarias/Cooperativas"_cpv, "22",
     [](const Workspace& ws) { return ws.M_REGTRIBU == "4" || set(ws.M_RESERCAN) || set(ws.M_REGDEDU[7]); }},
    {16, "[23] Fusiones, Escisiones, Canjes"_cpv, "23", [](const Workspace& ws) { return set(ws.M_REGFUSIO); }},
    {17, "[24] Agrup.Inter.Econ./UTE"_cpv, "24", [](const Workspace& ws) { return ws.M_REGTRIBU == "3"; }},
    {18, "[26] Tributación Conjunta"_cpv, "26", [](const Workspace& ws) { return set(ws.M_REGCONJU); }},
};

// The answers that run today: the two submission files. The page codes of
// MMENU join them once their visualisation pages are part of the program.
constexpr std::string_view kFileAnswers = "P E ";

}  // namespace

void VISUASOC(Program& p) {
    xb::Screen& s = p.screen();
    p.MNOMBREVIS = "Empresa : " + xb::strZero(xb::Decimal::fromInt(p.MNUMERO), 3) + " " + p.MNOMBRE;
    p.MPAGINA = "  ";
    p.setSetting("MMEMLASER", "-");
    p.MOPCION = "2";

    s.restore(p.MPANTAMENU);
    writeCompanyLine(p);
    F_CENTRA(p, 3, 1, 78, " 1.8.- I.SOCIEDADES VISUALIZAR POR PANTALLA ");
    for (const MenuLine& line : kAlwaysOffered) s.write(line.row, kMenuCol, line.text);
    p.MMENU = "1 2 3 7 1012";
    for (const OptionalPage& page : kOptional) {
        s.write(page.row, kMenuCol + 1, page.text);
        if (!page.offered(p.ws)) continue;
        s.write(page.row, kMenuCol, "»"_cpv);
        p.MMENU += page.code;
    }
    s.write(20, kMenuCol + 1, "[P ] Preparación Fichero Internet"_cpv);
    s.write(21, kMenuCol + 1, "[E ]      \"         \"       \"     con Estado de Cambios"_cpv);

    // "-" fills the answer and leaves; any other answer must be one that
    // runs.
    p.keyboard().bind('-', F_SETMENU(p, '-'));
    p.bell();
    p.message("¿ PAGINA ?   [  ]  [- ] Salir "_cp);
    bool leave = false;
    for (;;) {
        xb::Read read = newRead(p);
        F_GET(read, 23, 18, "MPAGINA", p.MPAGINA, "!!", {}, [&](xb::Get&) {
            return xb::trim(p.MPAGINA) == "-" || F_MENU(p, p.MPAGINA, kFileAnswers);
        });
        const xb::ReadResult answer = read.run();
        if (answer.escaped || xb::trim(p.MPAGINA) == "-") {
            leave = true;
            break;
        }
        if (F_MENU(p, p.MPAGINA, kFileAnswers)) break;
    }
    p.keyboard().unbind('-');
    if (!leave) INTDIREC(p);
    p.MPAGINA = "  ";
    p.MMENSAJE = "";
}

}  // namespace tav
