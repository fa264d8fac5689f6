// The balance sheet: seven screens with both years side by side, the
// assets on the first three and equity and liabilities on the other four.
// The result of the year (equity element 10) is never typed here: it is the
// total of the profit and loss account, shown on the fifth screen.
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

constexpr int kTotalRow = 19;       // the total of the side being edited
constexpr int kOtherTotalRow = 20;  // the total of the other side
constexpr int kDifferenceRow = 21;  // assets minus equity and liabilities
constexpr int kResultRow = 11;      // the result of the year, on page 5

struct BalancePage {
    bool assets;  // pages 1-3 edit the assets, 4-7 equity and liabilities
    std::vector<ElementRows> fields;
    std::vector<SubtotalRow> subtotals;
};

const std::array<BalancePage, 7>& balancePages() {
    static const std::array<BalancePage, 7> pages = {{
        {true, {{1, 4, 8}, {5, 6, 13}, {7, 8, 16}}, {{6, 1, 10}, {7, 1, 2}, {12, 5, 6}, {15, 7, 8}}},
        {true, {{9, 10, 7}, {11, 11, 11}, {12, 15, 14}}, {{6, 1, 10}, {10, 11, 21}, {12, 12, 15}, {13, 12, 13}}},
        {true, {{16, 17, 8}, {18, 21, 11}}, {{6, 11, 21}, {7, 16, 17}, {10, 18, 19}}},
        {false, {{1, 3, 9}, {4, 6, 13}}, {{6, 1, 13}, {7, 1, 11}, {8, 1, 2}, {12, 4, 6}}},
        {false, {{7, 9, 8}, {11, 13, 12}}, {{6, 1, 13}, {7, 1, 11}}},
        {false, {{14, 14, 7}, {15, 22, 9}}, {{6, 14, 22}, {8, 15, 17}}},
        {false, {{23, 23, 7}, {24, 27, 9}, {28, 32, 14}}, {{6, 23, 32}, {8, 24, 26}, {13, 28, 30}}},
    }};
    return pages;
}

// The totals of one year column: the page's subtotals, the total of the
// side and the difference from the other side. `other` is the other side's
// total as this page adds it: negated on the asset pages.
template <int N>
bool F_BALA1(Program& p, const BalancePage& page, const OneBased<xb::Amount, N>& prov, int side, xb::Amount other) {
    const int col = yearColumn(side);
    const xb::Amount total = sumOf(prov, 1, N);
    p.titleColour();
    showSubtotals(p, page.subtotals, prov, col);
    showAmount(p, kTotalRow, col, total);
    showAmount(p, kDifferenceRow, col, page.assets ? total + other : other - total);
    p.normalColour();
    return true;
}

// One page of one side of the balance sheet: `edited` are the workspace
// arrays of the side on the page (current and previous year), `other` those
// of the opposite side.
template <int N, int M>
bool balancePage(Program& p, std::string_view key, int pageNo, OneBased<xb::Amount, N>& edited1,
                 OneBased<xb::Amount, N>& edited2, const OneBased<xb::Amount, M>& other1,
                 const OneBased<xb::Amount, M>& other2) {
    const BalancePage& page = balancePages()[pageNo - 1];
    const xb::Amount otherTotal[] = {sumOf(other1, 1, M), sumOf(other2, 1, M)};
    auto otherAsAdded = [&](int side) { return page.assets ? -otherTotal[side - 1] : otherTotal[side - 1]; };
    YearCopies<N> copies;
    auto refresh = [&](int side) { F_BALA1(p, page, copies.side(side), side, otherAsAdded(side)); };

    EntryScreen screen;
    screen.amounts = true;
    screen.draw = [&] {
        F_TITULO(p, key);
        copies = {edited1, edited2};
        for (int side : kSides) {
            showAmount(p, kOtherTotalRow, yearColumn(side), otherTotal[side - 1]);
            if (pageNo == 5) showAmount(p, kResultRow, yearColumn(side), copies.side(side)[kResultOfTheYear]);
        }
        for (int side : kSides) refresh(side);
    };
    screen.groups = {[&](xb::Read& read) { addYearFields(read, page.fields, copies, refresh); }};
    screen.accept = [&] {
        edited1 = copies.A_PROV1;
        edited2 = copies.A_PROV2;
    };
    return runEntryScreen(p, screen);
}

}  // namespace

bool F_BALA(Program& p, std::string_view key, int page) {
    Workspace& ws = p.ws;
    if (page <= 3) return balancePage(p, key, page, ws.A_ACTI1, ws.A_ACTI2, ws.A_PASI1, ws.A_PASI2);
    if (page == 4) {
        // The result of the year always comes from the profit and loss.
        ws.A_PASI1[kResultOfTheYear] = resultOfTheYear(ws.A_RESU1);
        ws.A_PASI2[kResultOfTheYear] = resultOfTheYear(ws.A_RESU2);
    }
    return balancePage(p, key, page, ws.A_PASI1, ws.A_PASI2, ws.A_ACTI1, ws.A_ACTI2);
}

void ENTRABAL(Program& p) {
    p.areas.select(kAreaDatos);
    std::vector<std::function<bool()>> screens;
    for (int page = 1; page <= 7; ++page)
        screens.push_back([&p, page] { return F_BALA(p, page == 1 ? "B " : "NO", page); });
    if (!runChain(p, screens) || !resultIsStorable(p)) return;
    const Workspace& ws = p.ws;
    (void)writeSection(p, static_cast<int>(p.MNUMERO), "B ", 4, [&ws](RecordImage& area, int record) {
        switch (record) {
            case 1: putAmounts(area, ws.A_ACTI1); break;
            case 2: putAmounts(area, ws.A_PASI1); break;
            case 3: putAmounts(area, ws.A_ACTI2); break;
            default: putAmounts(area, ws.A_PASI2); break;
        }
    });
}

}  // namespace tav
