// Finishing the declaration. Nothing is recomputed here: the summaries show
// what the liquidation and the statements stored.
#include "tax/finishing.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/entry_cycle.h"
#include "core/screen_kit.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "rules/special_records.h"
#include "runtime/cp850.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "store/adjustment_sections.h"
#include "store/liquidation_sections.h"
#include "store/tables.h"
#include "tax/stored_figures.h"

namespace tav {

using namespace xb::literals;
using xb::Amount;
namespace fig = liq;

namespace {

constexpr std::string_view kSummaryPicture = "99999,999.99";
constexpr std::string_view kFinishQuestion = "¿ ACABAR ?    [ ]  [+] Si / [-] No"_cpv;
constexpr int kQuestionCol = 19;
// Flag 8 of the characteristics "I3" marks a complementary declaration.
constexpr int kComplementaryFlag = 8;

void show(Program& p, int row, int col, Amount value, std::string_view picture = kSummaryPicture) {
    showAmount(p, row, col, value, picture);
}


// Whether the company has a record whose key starts with `code` in a table.
bool hasSection(Program& p, Area table, std::string_view code) {
    const int previous = p.areas.currentNumber();
    const bool found = p.areas.select(table).seek(sectionKey(static_cast<int>(p.MNUMERO), code));
    p.areas.select(previous);
    return found;
}

// The selected company's record, current in the companies table; 0 when it
// is not there.
uint32_t companyRecord(Program& p) {
    xb::WorkArea& empre = p.areas.select(kAreaEmpre);
    return empre.seek(xb::Decimal(p.MNUMERO, 0)) ? empre.recNo() : 0;
}

// Sets state fields of the company's record under its lock; then every
// table to disk when the settings ask for it.
void setStates(Program& p, uint32_t recno, std::initializer_list<std::pair<const char*, const char*>> states) {
    if (writeRecord(p, kAreaEmpre, recno, [&](RecordImage& r) {
            for (const auto& [field, value] : states) r.put(field, xb::Value(std::string(value)));
        }))
        flushAfterSave(p);
    p.areas.select(kAreaEmpre);
}

bool ask(Program& p, std::string_view question, int col) { return oneKeyPrompt(p, question, col, "+-"); }

void showTaxSummary(Program& p) {
    F_TITULO(p, "AC");
    const FixedLists& lists = fixedLists();
    const Workspace& ws = p.ws;
    const auto a1 = firstAmounts(p, "A1");
    const auto l1 = firstAmounts(p, "L1");
    const auto l4 = firstAmounts(p, "L4");
    const auto l5 = firstAmounts(p, "L5");
    p.titleColour();
    const int regime = ws.M_REGTRIBU.empty() ? 0 : ws.M_REGTRIBU[0] - '0';
    if (regime >= 0 && regime + 1 <= lists.A_REGIM.size()) p.screen().write(6, 26, lists.A_REGIM[regime + 1]);
    const int type = ws.M_TIPOTRAN.empty() ? 0 : ws.M_TIPOTRAN[0] - '0';
    if (ws.M_REGTRIBU == "3" && type >= 1 && type <= lists.A_TRANS.size()) p.screen().write(6, 48, lists.A_TRANS[type]);
    show(p, 8, 48, a1[adjust::kOpeningResult]);
    show(p, 9, 48, l1[fig::l1::kTaxBase]);
    show(p, 10, 58, l1[fig::l1::kTaxRate], "99");
    show(p, 11, 48, l1[fig::l1::kAdjustedGrossTax]);
    show(p, 12, 48, l4[fig::l4::kOpening]);
    show(p, 13, 48, l4[fig::l4::kResult]);
    show(p, 14, 48, rules::subtractedTotal(firstAmounts(p, "L7")));
    show(p, 16, 48, l5[fig::l5::kStateShare]);
    show(p, 16, 63, l5[fig::l5::kTerritoriesShare]);
    for (int i = 0; i < 3; ++i) {
        show(p, 17 + i, 48, l5[fig::l5::kStateSubtractions[i]]);
        show(p, 17 + i, 63, l5[fig::l5::kTerritoriesSubtractions[i]]);
    }
    show(p, 20, 48, l5[fig::l5::kStateResult]);
    show(p, 20, 63, l5[fig::l5::kTerritoriesResult]);
    p.normalColour();
}

template <int N>
Amount total(const OneBased<Amount, N>& a) {
    Amount sum;
    for (const Amount& x : a) sum += x;
    return sum;
}

void showAccountsSummary(Program& p) {
    p.areas.select(kAreaEmpre);
    F_TITULO(p, "NO");
    const Workspace& ws = p.ws;
    p.titleColour();
    show(p, 6, 48, total(ws.A_ACTI1));
    show(p, 7, 48, total(ws.A_ACTI2));
    show(p, 9, 48, ws.A_PASI1[10]);
    show(p, 10, 48, ws.A_PASI2[10]);
    // The notes tables, the management report, the certification and the
    // administrators.
    const std::pair<Area, std::string_view> parts[] = {
        {kAreaDatos, "M"}, {kAreaCarac, "IG"}, {kAreaCarac, "CJ"}, {kAreaCarac, "I4"}};
    int row = 12;
    for (const auto& [table, code] : parts) p.screen().write(row++, 48, hasSection(p, table, code) ? "SI" : "NO");
    p.normalColour();
}

}  // namespace

bool ACABAR(Program& p) {
    const uint32_t recno = companyRecord(p);
    // F_MENU rings the bell when the state is not one of these.
    if (recno == 0) p.bell();
    if (recno == 0 || !F_MENU(p, p.area(kAreaEmpre).text("ESTADO"), "L - + ")) {
        p.message("¡ CONFIRME LA LIQUIDACION DEL IMPUESTO DE SOCIEDADES ! ... "_cp);
        p.keyboard().waitKey();
        return false;
    }

    showTaxSummary(p);
    p.areas.select(kAreaEmpre);
    if (!ask(p, kFinishQuestion, kQuestionCol)) {
        setStates(p, recno, {{"ESTADO", "  "}});
        return false;
    }
    const bool printed = ask(p, "¿ IMPRESION ? [ ]  [+] Impresa / [-] Pendiente"_cp, kQuestionCol);
    setStates(p, recno, {{"ESTADO", printed ? "+ " : "- "}});

    F_PREPABAN(p);

    showAccountsSummary(p);
    if (!ask(p, kFinishQuestion, kQuestionCol)) {
        setStates(p, recno, {{"CUENTA", "  "}, {"MEMORIA", "  "}});
        return false;
    }
    const bool accountsPrinted = ask(p, "¿ IMPRESION BALANCE/P.y G. ? [ ]  [+] Impresos / [-] Pendientes"_cp, 34);
    const bool notesPrinted = ask(p, "¿ IMPRESION MEM./I.G./CER. ? [ ]  [+] Impresos / [-] Pendientes"_cp, 34);
    setStates(p, recno, {{"CUENTA", accountsPrinted ? "+ " : "- "}, {"MEMORIA", notesPrinted ? "+ " : "- "}});
    return true;
}

// --- the payment data ------------------------------------------------------------

namespace {

constexpr int kIbanRow = 11;
constexpr int kFlagCol = 34;
constexpr int kIbanCols[7] = {0, 36, 39, 44, 49, 54, 59};

bool complementary(Program& p) {
    const auto texts = TableSections(p).texts(static_cast<int>(p.MNUMERO), "I3");
    return !texts.empty() && xb::substr(xb::padRight(texts.front(), 80), kComplementaryFlag, 1) == "+";
}

}  // namespace

bool F_PREPABAN(Program& p) {
    xb::Screen& s = p.screen();
    s.restore(p.MPANTAMENU);
    writeCompanyLine(p);
    F_CENTRA(p, 3, 1, 78, " 1.6.- ACABAR I.SOCIEDADES : DATOS FINALES ");

    const auto l5 = firstAmounts(p, "L5");
    const rules::PaymentLines lines =
        rules::paymentLines(l5[fig::l5::kStateResult], l5[fig::l5::kTerritoriesResult], complementary(p));

    // The rows of the lines that apply, two apart below the account.
    int next = kIbanRow;
    const int cashRow = lines.cash ? (next += 2) : 0;
    const int renounceRow = lines.renounce ? (next += 2) : 0;
    const int previousRow = lines.previousReturn ? (next += 2) : 0;
    s.write(10, 34, "En Internet es para Domiciliación"_cp);
    s.write(kIbanRow, 10, "Código bancario IBAN  : ES"_cp);
    if (cashRow) {
        s.write(cashRow, 10, "Ingreso en Efectivo   :");
        s.write(cashRow, 36, "En Internet pago con NRC");
    }
    if (renounceRow) s.write(renounceRow, 10, "Renuncia a Devolución :"_cp);
    if (previousRow) s.write(previousRow, 10, "Decla. Complementaria :");

    const auto stored = TableSections(p).texts(static_cast<int>(p.MNUMERO), "BA");
    rules::PaymentParts parts = rules::readPayment(stored.empty() ? std::string() : stored.front());

    const std::string flagHint = "[+] Obligatorio si Cta.Banco en blanco";
    auto hint = [&p](std::string text) { return [&p, text](xb::Get&) { return F_WHEN(p, 1, text); }; };
    auto flag = [&](xb::Read& read, int row, int part) {
        F_GET(read, row, kFlagCol, "MPARTE" + std::to_string(part), parts[part], "#", hint(flagHint),
              [&p, &parts, part](xb::Get&) { return F_MENU(p, parts[part], " +"); });
    };

    EntryScreen screen;
    screen.groups = {[&](xb::Read& read) {
        for (int k = 1; k <= 6; ++k)
            F_GET(read, kIbanRow, kIbanCols[k], "MPARTE" + std::to_string(k), parts[k],
                  std::string(static_cast<size_t>(rules::kPaymentPartWidth[k]), '#'), hint("IBAN"));
        if (cashRow) flag(read, cashRow, rules::kCashPart);
        if (renounceRow) flag(read, renounceRow, rules::kRenouncePart);
        if (previousRow)
            F_GET(read, previousRow, kFlagCol, "MPARTE7", parts[rules::kPreviousReturnPart], std::string(13, '#'),
                  hint("Nº de Justificante Anterior"_cp));
    }};
    screen.save = [&] {
        p.message("GUARDANDO . . . ");
        const std::string text = rules::paymentText(parts);
        const int company = static_cast<int>(p.MNUMERO);
        if (xb::trim(text).empty()) return writeTextSection(p, company, "BA", {});
        return writeTextSection(p, company, "BA", {text});
    };
    runEntryScreen(p, screen);
    return true;
}

}  // namespace tav
