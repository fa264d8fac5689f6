// The distribution of the result: what is distributed (the result of the
// year and further amounts, rows 7-9) and where it goes (rows 12-19); what
// is left undistributed is element 12. Negative figures count as nothing
// here: a loss leaves nothing to distribute.
#include <algorithm>
#include <string_view>

#include "core/entry_cycle.h"
#include "statements/statements.h"
#include "core/year_columns.h"
#include "statements/amount_columns.h"

namespace tav {

namespace {

constexpr std::string_view kDistributionPicture = "99999,999.99";
constexpr int kResultRow = 7;
constexpr int kBaseRow = 10;
constexpr int kUndistributedRow = 20;
constexpr int kTotalRow = 21;
constexpr int kUndistributed = 12;

using Distribution = OneBased<xb::Amount, 13>;

xb::Amount positiveSum(const Distribution& dist, int first, int last) {
    xb::Amount total;
    for (int k = first; k <= last; ++k) total += std::max(dist[k], xb::Amount());
    return total;
}

// The totals of one year: the base to distribute, what is left after the
// applications (never below zero) and the total distributed.
bool F_DISTR1(Program& p, Distribution& prov, int side) {
    const int col = yearColumn(side) + 1;
    const xb::Amount base = positiveSum(prov, 1, 3);
    const xb::Amount applied = positiveSum(prov, 4, 11);
    prov[kUndistributed] = std::max(base - applied, xb::Amount());
    p.titleColour();
    showAmount(p, kBaseRow, col, base, kDistributionPicture);
    showAmount(p, kUndistributedRow, col, prov[kUndistributed], kDistributionPicture);
    showAmount(p, kTotalRow, col, applied + prov[kUndistributed], kDistributionPicture);
    p.normalColour();
    return true;
}

}  // namespace

bool F_DISTR(Program& p, std::string_view key) {
    Workspace& ws = p.ws;
    YearCopies<13> copies;
    auto refresh = [&](int side) { F_DISTR1(p, copies.side(side), side); };

    EntryScreen screen;
    screen.amounts = true;
    screen.draw = [&] {
        F_TITULO(p, key);
        copies = {ws.A_DIST1, ws.A_DIST2};
        // The result comes from the profit and loss; it is not typed here.
        for (int side : kSides)
            showAmount(p, kResultRow, yearColumn(side), std::max(copies.side(side)[1], xb::Amount()),
                       kDistributionPicture);
        for (int side : kSides) refresh(side);
    };
    screen.groups = {
        [&](xb::Read& read) { addYearFields(read, {{2, 3, 8}}, copies, refresh); },
        [&](xb::Read& read) { addYearFields(read, {{4, 11, 12}}, copies, refresh); },
    };
    screen.accept = [&] {
        ws.A_DIST1 = copies.A_PROV1;
        ws.A_DIST2 = copies.A_PROV2;
    };
    return runEntryScreen(p, screen);
}

}  // namespace tav
