// Option 9 of the declaration menu: the annual accounts page by page on
// screen, on the printer or in the viewer's text file, and the way to the
// digital deposit of the accounts at the registry.
#include <string>
#include <string_view>

#include "accounts/accounts.h"
#include "accounts/accounts_screens.h"
#include "accounts/deposit.h"
#include "accounts/document_pages.h"
#include "accounts/statement_pages.h"
#include "core/changes_in_equity_page.h"
#include "core/listing_run.h"
#include "core/screen_kit.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/notes_sections.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

namespace {

constexpr std::string_view kListingFile = "VISSOCIE.TXT";
constexpr int kMarkColumn = 16;
constexpr int kAnswerColumn = 19;
const std::string kMark = "»"_cp;

// The codes of the pages, in the order "0" prints them.
constexpr char kReport = 'I';
constexpr char kCertificate = 'C';
constexpr std::string_view kDepositCodes = "ST";

struct PageLine {
    int row;
    char code;
    std::string_view text;
};
const PageLine kPages[] = {
    {6, '1', "[1] Balance"},
    {7, '2', "[2] Pérdidas y Ganancias"},
    {8, '3', "[3] Estado de Cambios"},
    {9, 'M', "[M] Páginas de la Memoria Anual"},
    {10, kReport, "[I] Informe de Gestión"},
    {11, kCertificate, "[C] Certificación de Junta"},
    {12, 'R', "[R] Relación de Administradores"},
    {16, 'S', "[S] Depósito Digital: Soporte"},
    {17, 'T', "[T] Depósito Digital: Telemático"},
};

bool printing(const Program& p) { return p.setting("MMEMLASER") == "+"; }

void screenMode(Program& p) {
    p.setSetting("MMEMLASER", "-");
    p.MOPCION = "2";
}

void printerMode(Program& p) {
    p.setSetting("MMEMLASER", "+");
    p.MOPCION = "3";
}

// Steps 1 and 2: the screen of the run and the codes it offers, with the
// marks of the pages that "0" prints. The report and the certificate are
// offered only when the company has them.
std::string drawPageList(Program& p) {
    xb::Screen& s = p.screen();
    s.restore(p.MPANTAMENU);
    writeCompanyLine(p);
    if (printing(p)) {
        F_CENTRA(p, 3, 1, 78, " 1.9.- CUENTAS VISUALIZAR POR IMPRESORA ");
        p.MMENSAJE = "/ [+] Por Pantalla / [0] Todas con \""_cp + kMark + "\"";
    } else {
        F_CENTRA(p, 3, 1, 78, " 1.9.- CUENTAS VISUALIZAR POR PANTALLA ");
        p.MMENSAJE = "/ [+] Por Impresora";
    }
    const bool report = !companyTexts(p, notes::kReportCode).empty();
    const bool certificate = !companyTexts(p, notes::kCertificateCode).empty();
    std::string codes;
    for (const PageLine& page : kPages) {
        const bool offered = (page.code != kReport || report) && (page.code != kCertificate || certificate);
        const bool marked = offered && kDepositCodes.find(page.code) == std::string_view::npos;
        const std::string text = xb::fromUtf8(std::string(page.text));
        if (marked)
            s.write(page.row, kMarkColumn, kMark + text);
        else
            s.write(page.row, kMarkColumn + 1, text);
        if (offered) codes += page.code;
    }
    return codes;
}

// Step 3: the page asked for; "+" and "-" answer at once.
std::string askPage(Program& p, const std::string& allowed) {
    std::string answer = " ";
    const xb::KeyBindings saved = p.keyboard().saveBindings();
    p.keyboard().bind('+', F_SETMENU(p, '+'));
    p.keyboard().bind('-', F_SETMENU(p, '-'));
    p.readOptions.confirm = false;
    p.bell();
    p.message("¿ PAGINA ?    [ ]  [-] Salir "_cp + p.MMENSAJE);
    const std::string valid = allowed + "+-";
    for (;;) {
        xb::Read read = newRead(p);
        F_GET(read, 23, kAnswerColumn, "MPAGINA", answer, "!", {},
              [&](xb::Get&) { return F_MENU(p, answer, valid); });
        if (read.run().escaped) answer = "-";
        if (F_MENU(p, answer, valid)) break;
    }
    p.restoreConfirm();
    p.keyboard().restoreBindings(saved);
    return answer;
}

// Step 6: how the accounts are filed, which words the certificate.
void askFilingMode(Program& p) {
    const std::string option = p.MOPCION;
    oneKeyPrompt(p, "PRESENTACION  [ ]  [1] Soporte Digital / [2] Telemática"_cp, kAnswerColumn, "12");
    p.MDEPODIGI = p.MOPCION;
    p.MOPCION = option;
}

// Step 8: the title of what is shown.
std::string pageTitle(char code) {
    switch (code) {
        case '0': return "TODAS LAS PAGINAS";
        case 'M': return "MEMORIA ANUAL";
        case kReport: return "INFORME DE GESTION";
        case kCertificate: return "CERTIFICADO DE JUNTA";
        case 'R': return "RELACION DE ADMINISTRADORES";
        default: return "PAGINA " + std::string(1, code);
    }
}

// The digital deposit at the registry ("S" and "T").
void depositRun(Program& p) { DEPOSDIG(p); }

// One page of the accounts from the current place of the output.
void drawPage(Program& p, char code) {
    switch (code) {
        case '1': VISCU1(p); break;
        case '2': VISCU2(p); break;
        case '3': VISSO10(p, true); break;  // both years, whatever MPAGINA says
        case 'M': F_VISCUM1(p); break;
        case kReport: VISCUI(p); break;
        case kCertificate: VISCUC(p); break;
        case 'R': VISCUR(p); break;
    }
    p.areas.select(kAreaEmpre);
}

// Steps 9 to 11: the pages on screen or printed.
void render(Program& p, char code, const std::string& codes) {
    const std::string title = pageTitle(code);
    // "0" takes every page but the deposits, in the order of the list.
    const std::string pages =
        code == '0' ? codes.substr(0, codes.size() - kDepositCodes.size()) : std::string(1, code);
    p.MCOL = 0;
    if (!printing(p)) {
        p.message("VISUALIZANDO " + title + "  / [Fin] FINALIZA");
        clearBody(p, 3);
        p.MLIN = 2;
        drawPage(p, code);
        return;
    }
    p.message("IMPRIMIENDO " + title);
    try {
        PrintedRun run(p, kListingFile);
        for (size_t n = 0; n < pages.size(); ++n) {
            if (n > 0) run.pageBreak();
            run.heading(code == '0' ? "PAGINA " + std::string(1, pages[n]) : title);
            drawPage(p, pages[n]);
        }
        run.finish();
    } catch (const std::exception& e) {
        tellFailure(p, "¡ IMPRESION NO TERMINADA ! "_cp, e);
        p.keyboard().waitKey();
    }
}

}  // namespace

void VISUACUE(Program& p) {
    p.MNOMBREVIS = "Empresa : " + xb::strZero(xb::Decimal::fromInt(p.MNUMERO), 3) + " " + p.MNOMBRE;
    screenMode(p);
    p.MDEPODIGI = " ";
    for (;;) {
        const std::string codes = drawPageList(p);
        const std::string answer = askPage(p, printing(p) ? codes + "0" : codes);
        p.MPAGINA = answer;
        const char code = answer[0];
        if (code == '-') break;
        if (code == '+') {
            if (printing(p))
                screenMode(p);
            else
                printerMode(p);
            continue;
        }
        if (kDepositCodes.find(code) != std::string_view::npos) {
            p.MDEPODIGI = code == 'S' ? "1" : "2";
            depositRun(p);
            break;
        }
        if (code == kCertificate || code == '0') askFilingMode(p);
        if (printing(p) && !waitForPrinter(p, "¡ IMPRESORA NO PREPARADA !  (-) No Imprimir"_cp)) {
            screenMode(p);
            continue;
        }
        render(p, code, codes);
    }
    p.MMENSAJE = "";
    p.MPAGINA = "  ";
}

}  // namespace tav
