/*
 * Loads the selected company's figures into a Workspace from a SectionSource, and builds the fixed
 * lists once. F_DATOSINI runs five loaders in a fixed order: statements, characteristics,
 * deduction flags, transparency shares, then the deduction digest. The order matters.
 * loadCharacteristics blanks M_REGDEDU and sets M_REGTRIBU before loadDeductionFlags sets flags
 * and tests the regime, and before loadTransparency tests it too. A missing section leaves zeros
 * or the defaults each loader sets.
 */
#include "store/workspace.h"
#include "store/adjustment_sections.h"

#include <optional>

#include "runtime/number.h"
#include "runtime/text.h"
#include "store/deductions.h"

namespace tav {

namespace {

using Record = OneBased<Amount, 70>;

// Position p (1-based) of a text section's record, blank past its end.
std::string at(const std::string& text, int position, int length = 1) {
    // Characters outside 1..size come out as blanks, so a short record reads as spaces; for the
    // text "AB", at(t, 2, 2) gives "B ".
    std::string out;
    for (int p = position; p < position + length; ++p)
        out += (p >= 1 && p <= static_cast<int>(text.size())) ? text[p - 1] : ' ';
    return out;
}

bool anyNonZero(const Record& r, int from, int to) {
    // Inclusive at both ends, so anyNonZero(r, 2, 8) looks at seven amounts.
    for (int k = from; k <= to; ++k)
        if (!r[k].isZero()) return true;
    return false;
}

template <int N>
void take(OneBased<Amount, N>& into, const Record& from, int firstAmount) {
    // Amount k of `into` is amount k + firstAmount - 1 of the record; with N = 13 and firstAmount
    // 51, elements 1..13 take amounts 51..63.
    for (int k = 1; k <= N; ++k) into[k] = from[k + firstAmount - 1];
}

void loadStatements(Workspace& ws, SectionSource& sections, int company) {
    auto balance = sections.amounts(company, "B ");
    // Static, so the reference the lambda returns for a missing record stays valid after the
    // lambda returns.
    static const Record none{};
    auto record = [](const std::vector<Record>& run, size_t i) -> const Record& {
        return i < run.size() ? run[i] : none;
    };
    // The first four "B " records feed the two assets arrays and the two liabilities arrays; a
    // record that is absent reads as all zeros.
    take(ws.A_ACTI1, record(balance, 0), 1);
    take(ws.A_PASI1, record(balance, 1), 1);
    take(ws.A_ACTI2, record(balance, 2), 1);
    take(ws.A_PASI2, record(balance, 3), 1);

    auto results = sections.amounts(company, "PE");
    // Each "PE" record holds both the results (amounts 1..50) and the distribution (from amount
    // 51) of one column.
    take(ws.A_RESU1, record(results, 0), 1);
    take(ws.A_DIST1, record(results, 0), 51);
    take(ws.A_RESU2, record(results, 1), 1);
    take(ws.A_DIST2, record(results, 1), 51);
}

void loadCharacteristics(Workspace& ws, SectionSource& sections, int company) {
    // Every field is reset first, so a company with no "I3" section does not keep the values of
    // the company loaded before it.
    ws.M_REGTRIBU = "0";
    ws.M_REGDEDU.fill(" ");
    ws.M_REGCONJU = " ";
    ws.M_TIPOCOOP = 0;
    ws.M_TIPOTRAN = " ";
    ws.M_REDUDIME = "0";
    ws.M_REGFUSIO = " ";
    ws.M_REGGRUPO = " ";
    ws.M_RESERCAN = " ";

    auto i3 = sections.texts(company, "I3");
    if (i3.empty()) return;
    const std::string& t = i3.front();
    ws.M_REGTRIBU = at(t, 1);
    ws.M_REGCONJU = at(t, 3);
    // Positions 43-44 are read as a number and only the whole part is kept.
    ws.M_TIPOCOOP = static_cast<int>(xb::val(at(t, 43, 2)).wholePart());
    ws.M_TIPOTRAN = at(t, 45);
    ws.M_REGGRUPO = at(t, 2);
    ws.M_REGFUSIO = at(t, 46);
    // The first rule that matches wins: a "+" at position 7 or 47 gives "0" even when position 53
    // holds "1" or "2", and position 4 counts only when 53 holds neither.
    if (at(t, 7) == "+" || at(t, 47) == "+")
        ws.M_REDUDIME = "0";
    else if (at(t, 53) == "2")
        ws.M_REDUDIME = "5";
    else if (at(t, 53) == "1")
        ws.M_REDUDIME = "4";
    else if (at(t, 4) == "+")
        ws.M_REDUDIME = "1";
    else
        ws.M_REDUDIME = "0";
}

// The deduction flags; each rule applies only when its section exists.
void loadDeductionFlags(Workspace& ws, SectionSource& sections, int company) {
    // Flags are only ever set here, never cleared; they rely on the blank fill done by
    // loadCharacteristics.
    auto flag = [&](int n) { ws.M_REGDEDU[n] = "+"; };
    auto first = [&](const char* code) {
        auto run = sections.amounts(company, code);
        // Only the first record of a section is tested; nullopt tells a missing section apart from
        // one whose amounts are all zero.
        return run.empty() ? std::optional<Record>() : std::optional<Record>(run.front());
    };
    if (auto d1 = first("D1")) {
        if (anyNonZero(*d1, 2, 8)) flag(3);
        if (anyNonZero(*d1, 9, 34)) flag(4), flag(5);
    }
    if (auto d2 = first("D2")) {
        if (anyNonZero(*d2, 1, 51)) flag(4), flag(5);
        if (anyNonZero(*d2, 54, 61)) flag(5);
    }
    if (auto d3 = first("D3")) {
        if (anyNonZero(*d3, 1, 13)) flag(6);
        if (anyNonZero(*d3, 14, 27)) flag(2);
    }
    if (auto d4 = first("D4")) {
        if (anyNonZero(*d4, 1, 22)) flag(3);
    }
    // The mere presence of "D5" sets flag 1, whatever its amounts, unless the regime is "4".
    if (first("D5") && ws.M_REGTRIBU != "4") flag(1);
    if (auto d6 = first("D6")) {
        if (anyNonZero(*d6, 15, 31)) ws.M_RESERCAN = "+";
    }
    if (first("D7")) flag(1);
    if (auto d8 = first("D8")) {
        // Amounts k and k + 14 are tested as a sum, so 5.00 and -5.00 on the same k set no flag.
        for (int k = 1; k <= 12; ++k)
            if (!((*d8)[k] + (*d8)[k + 14]).isZero()) flag(2);
        if (!(*d8)[13].isZero() || !(*d8)[14].isZero()) flag(2);
    }
    if (auto a6 = first("A6")) adjust::flagAdjustmentPages(ws, *a6);
}

void loadTransparency(Workspace& ws, SectionSource& sections, int company) {
    // Reset on every load; outside regime "3" the unidentified share stays at the full 100.
    ws.M_RESITRAN = Decimal(0, 4);
    ws.M_NORETRAN = Decimal(0, 4);
    ws.M_NOIDTRAN = Decimal(100, 0).rescaled(4);
    if (ws.M_REGTRIBU == "3") {
        // Each row's share comes from positions 52-59, rounded to 4 decimals, and counts as R or X
        // by position 61; a row with any other mark counts in neither. With R rows adding to 60
        // and X rows to 15, M_NOIDTRAN becomes 25.
        for (const std::string& row : sections.texts(company, "T1")) {
            Decimal share = xb::val(at(row, 52, 8)).rounded(4);
            if (at(row, 61) == "R") ws.M_RESITRAN = (ws.M_RESITRAN + share).rounded(4);
            if (at(row, 61) == "X") ws.M_NORETRAN = (ws.M_NORETRAN + share).rounded(4);
        }
        ws.M_NOIDTRAN = (Decimal(100, 0) - ws.M_RESITRAN - ws.M_NORETRAN).rounded(4);
    }
    auto a2 = sections.amounts(company, "A2");
    // Amount 29 of the first "A2" record, or 0 when there is no such section.
    ws.M_BASETRAN = a2.empty() ? Amount() : a2.front()[29];
}

// The digest holds every stored deduction, whatever the page flags say: a
// company whose only deductions are D3 1-12 or the D2 80 % amounts keeps
// them when it is chosen again.
void loadDeductionDigest(Workspace& ws, SectionSource& sections, int company) {
    // Cleared first; a missing section passes an empty record to refreshDeductionDigest.
    ws.A_DEDUC.fill(Amount());
    for (char digit : {'1', '2', '3', '4', '7', '8'}) {
        auto run = sections.amounts(company, std::string("D") + digit);
        refreshDeductionDigest(ws.A_DEDUC, digit, run.empty() ? Record() : run.front());
    }
}

}  // namespace

void F_DATOSINI(Workspace& ws, SectionSource& sections, int company) {
    loadStatements(ws, sections, company);
    loadCharacteristics(ws, sections, company);
    loadDeductionFlags(ws, sections, company);
    loadTransparency(ws, sections, company);
    loadDeductionDigest(ws, sections, company);
}

const FixedLists& fixedLists() {
    // The lambda builds the lists on the first call only; later calls return the same object.
    static const FixedLists lists = [] {
        FixedLists l;
        const char* regimes[] = {"REGIMEN GENERAL",
                                 "REG.FISCAL TITULO II LEY 49/2002",
                                 "ENTIDAD PARCIALMENTE EXENTA",
                                 "AGRUP.I.E./UTE/TRANS.",
                                 "SOCIEDAD COOPERATIVA",
                                 "SOC.INVER.MOBIL./FDO.INV.FIN.",
                                 "SOC.INVER.INMOB./FDO.INV.FIN.(1%)",
                                 "COMUNIDAD TITULAR MONTES VECINAL.",
                                 "OTROS REGIMENES ESPECIALES",
                                 "ESTABLECIMIENTO PERMANENTE"};
        // One-based: regimes[0] goes to A_REGIM[1].
        for (int k = 1; k <= 10; ++k) l.A_REGIM[k] = regimes[k - 1];
        const char* transparency[] = {"SOC.VALORES EXTRA.", "DESACTIVADA", "AGRUP.INT.ECO./UTE",
                                      "AGRUP.EUROPEA I.E.", "ENTIDAD ZEC"};
        // Padded to 18 characters; the posts below are padded to 14.
        for (int k = 1; k <= 5; ++k) l.A_TRANS[k] = xb::padRight(transparency[k - 1], 18);
        const char* cooperatives[] = {"COOP.PROTEGIDA", "COOP.ESPEC.PROTEG.", "RESTO COOPERATIVAS"};
        for (int k = 1; k <= 3; ++k) l.A_COOPE[k] = xb::padRight(cooperatives[k - 1], 18);
        const char* posts[] = {"ADMIN.UNICO", "ADMIN.SOLIDAR.", "ADMIN.MANCOMU.", "CONSEJ.DELEGA.",
                               "PRESID.CONSEJO", "VICEPRES.CONS.", "SECRETAR.CONS.", "VOCAL CONSEJO",
                               "APODERADO", "AUDITOR", "SOLO SOCIO", "REPRESENTANTE"};
        for (int k = 1; k <= 12; ++k) l.A_CARGO[k] = xb::padRight(posts[k - 1], 14);
        return l;
    }();
    return lists;
}

}  // namespace tav
