#include "return/visualisation.h"

#include <exception>
#include <string>
#include <vector>

#include "runtime/cp850.h"
#include "runtime/text.h"
#include "core/listing_run.h"
#include "core/screen_kit.h"
#include "return/return_data.h"
#include "return/submission_file.h"
#include "return/visualisation_pages.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

namespace {

// The text file of a printed run, shown in the viewer afterwards.
const char kPrintFile[] = "VISSOCIE.TXT";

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

// The answers besides the page codes: the two submission files, and "00"
// (every offered page) when printing.
constexpr std::string_view kFileAnswers = "P E ";
constexpr std::string_view kAllPages = "00";

bool printing(const Program& p) { return p.setting("MMEMLASER") == "+"; }

void screenMode(Program& p) {
    p.setSetting("MMEMLASER", "-");
    p.MOPCION = "2";
}

void printingMode(Program& p) {
    p.setSetting("MMEMLASER", "+");
    p.MOPCION = "3";
}

// The company line, the title of the mode and the menu with the pages that
// apply to the company marked; MMENU gets their codes in menu order.
void drawMenu(Program& p) {
    xb::Screen& s = p.screen();
    s.restore(p.MPANTAMENU);
    writeCompanyLine(p);
    if (printing(p)) {
        F_CENTRA(p, 3, 1, 78, " 1.8.- I.SOCIEDADES VISUALIZAR POR IMPRESORA ");
        p.MMENSAJE = "/ [+ ] Por Pantalla / [00] Todas con \"»\""_cp;
    } else {
        F_CENTRA(p, 3, 1, 78, " 1.8.- I.SOCIEDADES VISUALIZAR POR PANTALLA ");
        p.MMENSAJE = "/ [+ ] Por Impresora";
    }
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
}

// Asks for the page until the answer is one the mode offers; "+" and "-"
// answer at once. The answer is left in MPAGINA.
void askPage(Program& p) {
    if (xb::trim(p.MPAGINA) == "+") p.MPAGINA = "  ";
    const std::string allowed = p.MMENU + (printing(p) ? std::string(kAllPages) : "") + std::string(kFileAnswers);
    const xb::ScopedKeyBindings bound(p.keyboard());
    p.keyboard().bind('+', F_SETMENU(p, '+'));
    p.keyboard().bind('-', F_SETMENU(p, '-'));
    p.bell();
    p.message("¿ PAGINA ?   [  ]  [- ] Salir "_cp + p.MMENSAJE);
    const auto sign = [&p] {
        const std::string answer = xb::trim(p.MPAGINA);
        return answer == "+" || answer == "-";
    };
    for (;;) {
        xb::Read read = newRead(p);
        F_GET(read, 23, 18, "MPAGINA", p.MPAGINA, "!!", {},
              [&](xb::Get&) { return sign() || F_MENU(p, p.MPAGINA, allowed); });
        const xb::ReadResult answer = read.run();
        if (answer.escaped) p.MPAGINA = "- ";
        if (sign() || F_MENU(p, p.MPAGINA, allowed)) break;
    }
}

// The codes a run shows: every offered page for "00", else the one asked;
// only those the program has a page for.
std::vector<std::string> pagesOf(const Program& p, PageLookup pages) {
    std::vector<std::string> codes;
    if (p.MPAGINA != kAllPages)
        codes.push_back(p.MPAGINA);
    else
        for (size_t i = 0; i + 2 <= p.MMENU.size(); i += 2) codes.push_back(p.MMENU.substr(i, 2));
    std::erase_if(codes, [pages](const std::string& code) { return pages(code) == nullptr; });
    return codes;
}

void onScreen(Program& p, PageLookup pages, const ReturnData& data) {
    p.screen().box(3, 1, 21, 78, p.MBORRAR, ' ');
    p.message("VISUALIZANDO " + p.MMENSAJE + "  / [Fin] FINALIZA");
    for (const std::string& code : pagesOf(p, pages)) {
        p.MLIN = 2;
        pages(code)(p, data);
        p.areas.select(kAreaEmpre);
    }
}

// Prints the pages, each under its heading, with a page break between two
// pages and after the last; a text file is then shown in the viewer.
void printed(Program& p, PageLookup pages, const ReturnData& data) {
    p.message("IMPRIMIENDO " + p.MMENSAJE);
    const bool all = p.MPAGINA == kAllPages;
    const std::vector<std::string> codes = pagesOf(p, pages);
    PrintedRun run(p, kPrintFile);
    for (size_t i = 0; i < codes.size(); ++i) {
        if (i > 0) run.pageBreak();
        if (all) p.MMENSAJE = "PAGINA " + codes[i];
        run.heading(p.MMENSAJE);
        pages(codes[i])(p, data);
        p.areas.select(kAreaEmpre);
    }
    run.finish();
}

}  // namespace

void VISUASOC(Program& p) { VISUASOC(p, visualisationPage); }

void VISUASOC(Program& p, PageLookup pages) {
    p.MNOMBREVIS = "Empresa : " + xb::strZero(xb::Decimal::fromInt(p.MNUMERO), 3) + " " + p.MNOMBRE;
    p.MPAGINA = "  ";
    screenMode(p);
    for (;;) {
        drawMenu(p);
        askPage(p);
        const std::string answer = xb::trim(p.MPAGINA);
        if (answer == "-") {
            p.MMENSAJE = "";
            return;
        }
        if (answer == "+") {
            if (printing(p))
                screenMode(p);
            else
                printingMode(p);
            continue;
        }
        if (p.MPAGINA == "P " || p.MPAGINA == "E ") {
            INTDIREC(p);
            p.MPAGINA = "  ";
            return;
        }
        if (p.MPAGINA != kAllPages && pages(p.MPAGINA) == nullptr) {
            p.bell();
            p.message("¡ PAGINA "_cp + xb::trim(p.MPAGINA) + " NO DISPONIBLE ! ");
            p.keyboard().waitKey();
            continue;
        }
        if (printing(p) && !waitForPrinter(p, "¡ IMPRESORA NO PREPARADA !  (-) No Imprimir"_cp)) {
            screenMode(p);
            continue;
        }
        p.MMENSAJE = p.MPAGINA == kAllPages ? std::string("TODAS LAS PAGINAS") : "PAGINA " + p.MPAGINA;
        p.message("");
        p.MLIN = 0;
        p.MCOL = 0;
        const bool toPrinter = printing(p);
        try {
            const ReturnData data = loadReturnData(p);
            if (toPrinter)
                printed(p, pages, data);
            else
                onScreen(p, pages, data);
        } catch (const std::exception& e) {
            tellFailure(p, toPrinter ? "¡ IMPRESION NO TERMINADA ! "_cp : "¡ VISUALIZACION NO TERMINADA ! "_cp, e);
        }
    }
}

}  // namespace tav
