// The profit and loss account: six screens for the 50 lines of both years,
// then the distribution of the result. Incomes and expenses are typed with
// their signs, so the plain sum of the lines is the result of the year; it
// becomes equity element 10 of the balance sheet and the first element of
// the distribution.
#include <array>
#include <string_view>

#include "core/entry_cycle.h"
#include "statements/statements.h"
#include "core/year_columns.h"
#include "statements/amount_columns.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "store/tables.h"

namespace tav {

namespace {

constexpr int kLines = 50;
constexpr int kYearResultRow = 21;

struct ResultsPage {
    std::vector<ElementRows> fields;
    std::vector<SubtotalRow> subtotals;
};

const std::array<ResultsPage, 6>& resultsPages() {
    static const std::array<ResultsPage, 6> pages = {{
        {{{1, 3, 6}, {4, 9, 10}, {10, 12, 18}}, {{9, 4, 9}, {16, 10, 12}, {17, 10, 11}}},
        {{{13, 23, 8}}, {{7, 13, 19}}},
        {{{24, 25, 9}, {26, 28, 12}}, {{7, 24, 27}, {8, 24, 25}, {11, 26, 27}, {15, 1, 28}}},
        {{{29, 30, 9}, {31, 33, 12}, {34, 38, 16}}, {{7, 29, 33}, {8, 29, 30}, {11, 31, 32}, {15, 34, 36}}},
        {{{39, 42, 9}, {43, 46, 14}}, {{7, 39, 46}, {8, 39, 42}, {13, 43, 46}}},
        {{{47, 49, 8}, {50, 50, 13}}, {{7, 47, 49}, {11, 29, 49}, {12, 1, 49}}},
    }};
    return pages;
}

// The totals of one year column: the page's subtotals and the result.
bool F_PERD1(Program& p, const ResultsPage& page, const OneBased<xb::Amount, kLines>& prov, int side) {
    const int col = yearColumn(side);
    p.titleColour();
    showSubtotals(p, page.subtotals, prov, col);
    showAmount(p, kYearResultRow, col, resultOfTheYear(prov));
    p.normalColour();
    return true;
}

// After the lines change: the result of each year into the balance sheet
// and the distribution, and what is left undistributed. This element 12 may
// be negative; the distribution screen recomputes it never below zero.
void settleResult(Workspace& ws) {
    ws.A_PASI1[kResultOfTheYear] = resultOfTheYear(ws.A_RESU1);
    ws.A_DIST1[1] = ws.A_PASI1[kResultOfTheYear];
    ws.A_PASI2[kResultOfTheYear] = resultOfTheYear(ws.A_RESU2);
    ws.A_DIST2[1] = ws.A_PASI2[kResultOfTheYear];
    for (auto* dist : {&ws.A_DIST1, &ws.A_DIST2}) (*dist)[12] = sumOf(*dist, 1, 3) - sumOf(*dist, 4, 11);
}

// Writes the result into field 12 of "B " records 2 and 4, appending the
// balance sheet's records when they are missing (new ones stay zero).
bool storeResultInBalanceSheet(Program& p) {
    const Workspace& ws = p.ws;
    return writeSection(p, static_cast<int>(p.MNUMERO), "B ", 4, [&ws](RecordImage& area, int record) {
        if (record == 2) area.put(amountField(kResultOfTheYear), xb::Value(ws.A_PASI1[kResultOfTheYear]));
        if (record == 4) area.put(amountField(kResultOfTheYear), xb::Value(ws.A_PASI2[kResultOfTheYear]));
    });
}

}  // namespace

bool F_PERD(Program& p, std::string_view key, int pageNo) {
    const ResultsPage& page = resultsPages()[pageNo - 1];
    Workspace& ws = p.ws;
    YearCopies<kLines> copies;
    auto refresh = [&](int side) { F_PERD1(p, page, copies.side(side), side); };

    EntryScreen screen;
    screen.amounts = true;
    screen.draw = [&] {
        F_TITULO(p, key);
        copies = {ws.A_RESU1, ws.A_RESU2};
        for (int side : kSides) refresh(side);
    };
    screen.groups = {[&](xb::Read& read) { addYearFields(read, page.fields, copies, refresh); }};
    screen.accept = [&] {
        ws.A_RESU1 = copies.A_PROV1;
        ws.A_RESU2 = copies.A_PROV2;
        settleResult(ws);
    };
    return runEntryScreen(p, screen);
}

void ENTRAPER(Program& p) {
    p.areas.select(kAreaDatos);
    std::vector<std::function<bool()>> screens;
    for (int page = 1; page <= 6; ++page)
        screens.push_back([&p, page] { return F_PERD(p, page == 1 ? "PE" : "NO", page); });
    screens.push_back([&p] { return F_DISTR(p, "NO"); });
    if (!runChain(p, screens) || !resultIsStorable(p)) return;

    if (!storeResultInBalanceSheet(p)) return;
    const Workspace& ws = p.ws;
    (void)writeSection(p, static_cast<int>(p.MNUMERO), "PE", 2, [&ws](RecordImage& area, int record) {
        putAmounts(area, record == 1 ? ws.A_RESU1 : ws.A_RESU2);
        putAmounts(area, record == 1 ? ws.A_DIST1 : ws.A_DIST2, kLines);
    });
}

}  // namespace tav
