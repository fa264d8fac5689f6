/*
 * Computes a cooperative's split results and its two tax bases over the "CO" element array, then
 * its gross and adjusted tax. openCooperative gives the whole other-corrections total to the
 * cooperative part and runs a full recompute. Later field checks call recomputeCooperative with a
 * narrower step. cooperativeWriteDue decides whether an unedited screen must still be written.
 * cooperativeGrossTax and adjustCooperativeTax then turn the two bases into the tax.
 */
#include "rules/cooperatives.h"

#include <algorithm>

#include "rules/tax_rates.h"

namespace tav::rules {

namespace {

void recomputeOtherPart(CooperativeLines& a, const coop::AdjustmentSplit& split) {
    // A total of 1,000 with a cooperative part of 300 leaves 700 as the other part.
    a[split.other] = a[split.total] - a[split.cooperative];
}

}  // namespace

Amount columnResult(const CooperativeLines& a, const coop::ResultColumn& column) {
    Amount result = a[column.income];
    for (int k : column.deductions) result -= a[k];
    return result;
}

Amount resultDifference(Amount accountingResult, Amount cooperativeResult, Amount otherResultBeforeDifference) {
    return accountingResult - cooperativeResult - otherResultBeforeDifference;
}

Amount cooperativeBase(const CooperativeLines& a) {
    return a[coop::kCooperativeResults.result] + a[coop::kIncreases.cooperative] -
           a[coop::kDecreases.cooperative] - a[coop::kReserveFund.cooperative] + a[coop::kOtherCorrectionsPart] +
           a[coop::kLimitedCorrections.cooperative];
}

Amount otherBase(const CooperativeLines& a) {
    return a[coop::kOtherResults.result] + a[coop::kIncreases.other] - a[coop::kDecreases.other] -
           a[coop::kReserveFund.other] + a[coop::kLimitedCorrections.other];
}

void recomputeCooperative(CooperativeLines& a, Amount accountingResult, CooperativeStep step, int validated) {
    // An OtherPart check changes only one adjustment, so the results and the difference are left
    // as stored.
    if (step != CooperativeStep::OtherPart) {
        const Amount cooperative = columnResult(a, coop::kCooperativeResults);
        const Amount other = columnResult(a, coop::kOtherResults);
        a[coop::kCooperativeResults.result] = cooperative;
        // The other column takes the difference, so the two results add up to the accounting
        // result. With an accounting result of 10,000, a cooperative result of 6,000 and an other
        // result of 3,000, the difference is 1,000 and the other result becomes 4,000.
        a[coop::kResultDifference] = resultDifference(accountingResult, cooperative, other);
        a[coop::kOtherResults.result] = other + a[coop::kResultDifference];
    }
    for (const coop::AdjustmentSplit& split : coop::kSplits)
        if (step == CooperativeStep::Everything ||
            (step == CooperativeStep::OtherPart && split.cooperative == validated))
            recomputeOtherPart(a, split);
    a[coop::kCooperativeBase] = cooperativeBase(a);
    a[coop::kOtherBase] = otherBase(a);
}

void openCooperative(CooperativeLines& a, Amount accountingResult) {
    a[coop::kOtherCorrectionsPart] = a[coop::kOtherCorrectionsTotal];
    recomputeCooperative(a, accountingResult, CooperativeStep::Everything);
}

bool cooperativeWriteDue(const CooperativeLines& stored, Amount accountingResult, std::string_view estado) {
    const Amount results = stored[coop::kCooperativeResults.result] + stored[coop::kOtherResults.result];
    // Compares the stored sum of both results with the current accounting result.
    return results != accountingResult || estado == "  ";
}

Amount cooperativeGrossTax(Amount cooperativeBase, xb::Decimal cooperativeRate, Amount otherBase) {
    const xb::Decimal hundredth(1, 2);
    // Rates are percentages scaled by one hundredth, and the sum is rounded once. A cooperative
    // base of 100,000 at 20 contributes 20,000.
    return Amount::fromDecimal(cooperativeBase.toDecimal() * cooperativeRate * hundredth +
                               otherBase.toDecimal() * kCooperativeOtherResultsRate * hundredth);
}

CooperativeTax adjustCooperativeTax(Amount grossTax, const CooperativeTaxAdjustments& in) {
    CooperativeTax out;
    out.offsetRequested = in.offsetRequested;
    // A request above what is pending is cut to it and flagged as refused.
    if (out.offsetRequested > in.offsetPending) {
        out.offsetRequested = in.offsetPending;
        out.requestCut = true;
    }
    out.adjusted = grossTax;
    // With a gross tax of 5,000, first pairs +1,000 and -500, and a request of 8,000, the tax is
    // 5,500. The offset applied is 5,500 and leaves 0, before the third pair applies.
    if (out.adjusted.sign() > 0) {
        out.adjusted = std::max(Amount(), out.adjusted + in.increase1 - in.decrease1 + in.increase2 - in.decrease2);
        if (out.offsetRequested.sign() > 0) out.offsetApplied = std::min(out.offsetRequested, out.adjusted);
        out.adjusted = std::max(Amount(), out.adjusted - out.offsetApplied);
    }
    out.adjusted += in.increase3 - in.decrease3;
    return out;
}

}  // namespace tav::rules
