#include "return/visualisation_special_regimes.h"

#include "return/listing_lines.h"
#include "return/pages_common.h"
#include "return/regime_figures.h"
#include "runtime/number.h"

namespace tav {

namespace {

// Page 22: the endowment of a reserve line before its three columns.
constexpr int kEndowmentCol = 27;
// Pages 24 and 26: a percentage after the amount of its line, and a
// coefficient of four decimals.
constexpr int kPercentCol = 73;
constexpr int kCoefficientCol = 70;
// Page 24: the columns of a member's line.
constexpr int kMemberNifCol = 1, kMemberNameCol = 11, kMemberProvinceCol = 45;
// Page 26: the five columns of the joint taxation table.
constexpr int kJointColumns[] = {14, 27, 40, 53, 66};

xb::Value coefficientText(xb::Decimal coefficient) {
    if (coefficient.isZero()) return {};
    return xb::str(coefficient, 9, 4);
}

}  // namespace

void VISSO22(Program& p, const ReturnData& d) {
    ListingLines page(p);
    if (!page.open("22")) return;
    const Page22Figures f = page22Figures(d);

    page.next(3);
    for (const Page22Figures::ReserveLine& line : f.reserve) {
        page.next().at(kEndowmentCol, line.endowment).at(kListingPendingCol, line.investedBefore);
        page.at(kListingAppliedCol, line.investedThisYear);
        if (line.hasLeft) page.at(kListingLeftCol, line.left);
    }
    page.next().at(kListingPendingCol, f.advancedInvestment).at(kListingAppliedCol, f.advancedInvestmentThisYear);
    if (F_CORTAR(p) == "SI" || !f.cooperative) return;

    const SectionFields CO(d, "CO");
    page.next(2);
    for (const CooperativeLine& line : kCooperativeLines) {
        page.next();
        if (line.cooperative != 0) page.at(kListingAppliedCol, CO(line.cooperative));
        if (line.other != 0) page.at(kListingLeftCol, CO(line.other));
    }
    if (F_CORTAR(p) == "SI" || !f.offsets) return;

    // The negative tax amounts of earlier years under the offset of the
    // year.
    const rules::LimitedList& amounts = f.negativeTaxAmounts;
    page.next(2);
    for (size_t i = 0; i < amounts.lines.size(); ++i) {
        if (i == 17 && F_CORTAR(p) == "SI") return;
        page.next().limited(amounts.lines[i]);
    }
    page.next().limited(amounts.total);
    page.next().at(kListingLeftCol, f.negativeTaxOfYear);
    F_CORTAR(p);
}

void VISSO24(Program& p, const ReturnData& d) {
    ListingLines page(p);
    if (!page.open("24")) return;
    const Page24Figures f = page24Figures(d);

    page.next();
    page.next().at(kCoefficientCol, coefficientText(f.residentCoefficient));
    page.next().at(kListingLeftCol, f.accountingResult);
    page.next().at(kListingLeftCol, f.capitalisationPending);
    page.next().at(kListingLeftCol, f.baseBeforeLevelling);
    page.next().at(kListingLeftCol, f.taxBase);
    page.next();
    for (size_t k = 0; k < f.nonResidentAmounts.size(); ++k)
        page.next().at(kListingAppliedCol, f.nonResidentAmounts[k]).percentAt(kPercentCol, f.nonResidentPercentages[k]);
    for (xb::Amount a : {f.deductionsInFull, f.limitedDeductions, f.paymentsOnAccount, f.entityResult,
                         f.distributedProfits})
        page.next().at(kListingLeftCol, a);
    if (F_CORTAR(p) == "SI") return;

    // The members, one a line, as many screenfuls as they need.
    page.next(2);
    int onScreen = 2;
    for (const Page24Figures::Member& m : f.members) {
        if (onScreen == 19) {
            if (F_CORTAR(p) == "SI") return;
            onScreen = 0;
        }
        page.freeLine(kMemberNifCol, memberText(m, 1, 10));
        page.at(kMemberNameCol, memberText(m, 11, 25)).at(kMemberProvinceCol, memberText(m, 40, 2));
        page.at(kListingAppliedCol, m.share).at(kCoefficientCol, coefficientText(m.coefficient));
        ++onScreen;
    }
    F_CORTAR(p);
}

void VISSO26(Program& p, const ReturnData& d) {
    if (d.ws.M_REGCONJU != "+") return;
    ListingLines page(p);
    if (!page.open("26")) return;
    const Page26Figures f = page26Figures(d);

    page.next();
    for (xb::Amount a : {f.firstAmount, f.secondAmount, f.volume}) page.next().at(kListingLeftCol, a);
    page.next();
    for (size_t k = 0; k < f.volumes.size(); ++k)
        page.next().at(kListingAppliedCol, f.volumes[k]).percentAt(kPercentCol, f.percentages[k]);
    if (F_CORTAR(p) == "SI") return;

    // The share of the tax of the other territories: three members, the
    // remainder and the total.
    const rules::JointTaxation& t = f.table;
    page.next(2);
    for (int r : kJointTaxationRowsShown) {
        page.next();
        const xb::Amount cells[] = {t.member(1, r), t.member(2, r), t.member(3, r), t.remainder(r), t.total(r)};
        for (size_t c = 0; c < 5; ++c) page.at(kJointColumns[c], cells[c]);
    }
    F_CORTAR(p);
}

}  // namespace tav
