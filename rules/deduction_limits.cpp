/*
 * Computes how much of each limited deduction group may be applied, applies the groups against the
 * tax, and spreads each group's applied amount back over its detail lines. F_LIMILIQU builds the
 * limit array from the L4 requests and the digest. F_APLIDEDU then caps each request by that array
 * and cuts the results to the tax that is left, in kApplicationOrder. F_CALCUDED reads the applied
 * elements 13 to 18 that F_APLIDEDU wrote, so it must run after it. GroupSpread holds the running
 * state of one group's spread.
 */
#include "rules/deduction_limits.h"

#include <algorithm>
#include <optional>

#include "rules/deduction_parameters.h"

namespace tav::rules {

namespace {

const Amount kZero;

// Lifts a negative amount to kZero, so that a deduction never counts as negative.
Amount positive(Amount a) { return std::max(a, kZero); }

// One group of lines spread over what L4 applied to it. Each line takes its
// positive amount, at most its own cap, at most the group's cumulative cap
// less what the earlier lines took, and at most what is left of the group.
class GroupSpread {
public:
    GroupSpread(Amount applied, std::optional<Amount> cumulativeCap)
        : left_(positive(applied)), cap_(cumulativeCap) {}

    // The line cap, the cumulative cap less what is taken and the remainder all bound x. The clamp
    // is the last step, so a cumulative cap already used up gives 0, not a negative share.
    // Example: left 100, cap 80, taken 60 and a line of 50 give min(50, 20) = 20, leaving 80.
    Amount take(Amount line, std::optional<Amount> lineCap = std::nullopt) {
        Amount x = positive(line);
        if (lineCap) x = std::min(x, *lineCap);
        if (cap_) x = std::min(x, *cap_ - taken_);
        // left_ never drops below kZero because x is at most left_, so the clamp's bounds stay
        // ordered.
        x = std::clamp(x, kZero, left_);
        left_ -= x;
        taken_ += x;
        return x;
    }
    // A further run of lines against what is left, under a cap of its own.
    void restart(std::optional<Amount> cumulativeCap) {
        cap_ = cumulativeCap;
        // Only the taken amount is reset, so taken() afterwards covers just the new run, while
        // left_ keeps shrinking across both runs.
        taken_ = Amount();
    }
    Amount taken() const { return taken_; }

private:
    Amount left_;
    std::optional<Amount> cap_;
    Amount taken_;
};

}  // namespace

Decimal transparencyFactor(std::string_view regime, std::string_view type, Decimal nonResidentPercent) {
    // Example: a non-resident percentage of 40 gives 0.40.
    if (regime == "3" && type == "3") return nonResidentPercent.dividedBy(Decimal(100, 0), 2);
    return Decimal(1, 0);
}

Amount shareOfTax(Amount tax, Decimal rate) { return tax.percent(rate); }

// Example: 1000 less 20 % of it gives 800.
Amount deductibleWithoutLimit(Amount amount) { return amount - amount.percent(kDiscountWithoutLimit); }

Amount ownGroupLimit(Amount tax, Amount firstLine, Amount otherLines) {
    // Example: with T 1000, a first line of 200 and others of 100, the first counts 150 and the
    // whole is min(250, 250) = 250.
    const Amount first = std::min(firstLine, shareOfTax(tax, kOwnGroupFirstLineLimit));
    return std::min(first + otherLines, shareOfTax(tax, kOwnGroupLimit));
}

Decimal generalGroupRate(Amount tax, Amount raisingAmount) {
    return raisingAmount > shareOfTax(tax, kRaisingThreshold) ? kGeneralRaisedLimit : kGeneralLimit;
}

Amount generalGroupLimit(Amount tax, Amount d1Part, Amount d2Part, Amount raisingAmount, Decimal f) {
    const Amount cap = shareOfTax(tax, generalGroupRate(tax, raisingAmount.times(f)));
    const Amount first = std::min(d1Part.times(f), cap);
    return std::min(first + d2Part.times(f), cap);
}

Amount canaryIslandsLimit(Amount tax, const OneBased<Amount, 6>& lines, Amount group, Amount apart,
                          Amount raisingAmount, Decimal f, bool cumulativeCaps) {
    const Amount lineCap = shareOfTax(tax, kCanaryLineLimit);
    Amount limit;
    // Each investment line is capped on its own before the sum.
    for (Amount line : lines) limit += std::min(line, lineCap);
    if (cumulativeCaps) limit = std::min(limit, lineCap);
    const bool raised = raisingAmount.times(f) > shareOfTax(tax, kRaisingThreshold);
    limit += std::min(group.times(f), shareOfTax(tax, raised ? kCanaryRaisedGroupLimit : kCanaryGroupLimit));
    limit += std::min(apart.times(f), shareOfTax(tax, kCanarySeparateLimit));
    return limit;
}

LimitArray F_LIMILIQU(const LiquidationLines& L4, const DeductionDigest& d, Decimal f, bool cumulativeCaps) {
    const Amount T = L4[1];
    LimitArray limits;
    for (int k = 1; k <= 8; ++k) limits[k] = L4[k + 1];
    OneBased<Amount, 6> canaryLines;
    for (int k = 1; k <= 6; ++k) canaryLines[k] = d[10 + k];

    limits[2] = ownGroupLimit(T, d[1], d[2]);                   // line 3
    limits[3] = d[8];                                           // line 4, no limit
    limits[5] = d[5].times(f);                                  // line 6, no limit
    limits[6] = generalGroupLimit(T, d[3], d[6], d[7], f);      // line 7
    limits[7] = canaryIslandsLimit(T, canaryLines, d[17], d[18], d[10], f, cumulativeCaps);  // line 8
    return limits;
}

Amount F_APLIDEDU(LiquidationLines& L4, const LimitArray& limits) {
    // Line n is limited by element n - 1 and applied in element n + 10.
    for (int line = 3; line <= 8; ++line) L4[line + 10] = positive(std::min(limits[line - 1], L4[line]));
    Amount left = positive(L4[1] - L4[2] - L4[9]);
    for (int e : kApplicationOrder) {
        L4[e] = std::min(L4[e], left);
        left -= L4[e];
    }
    Amount total;
    // The sum covers only the limited groups' applied elements 13 to 18.
    for (int e = 13; e <= 18; ++e) total += L4[e];
    return total;
}

AppliedPerLine F_CALCUDED(const LiquidationLines& L4, const DeductionDigest& d, bool cumulativeCaps,
                          const DeductionRecord& D1, const DeductionRecord& D2, const DeductionRecord& D3,
                          const DeductionRecord& D4) {
    const Amount T = L4[1];
    auto ofTax = [T](const Decimal& rate) { return shareOfTax(T, rate); };
    AppliedPerLine out;

    GroupSpread own(L4[13], ofTax(kOwnGroupLineCap));
    out.d1FirstLine = own.take(D1[1], ofTax(kOwnGroupFirstLineLimit));
    for (int k = 2; k <= 8; ++k) own.take(D1[k]);
    // d1OwnGroup includes the first line, since it is read after the whole run.
    out.d1OwnGroup = own.taken();

    GroupSpread general(L4[17], ofTax(generalGroupRate(T, d[7])));
    for (int k = 9; k <= 34; ++k) general.take(D1[k]);
    out.d1General = general.taken();
    for (int k = 1; k <= 51; ++k) general.take(D2[k]);
    // The D2 lines share the spread with the D1 lines, so d2General is the running total of both.
    out.d2General = general.taken();

    GroupSpread first(L4[14], std::nullopt);
    for (int k = 1; k <= 12; ++k) out.d3First[k] = first.take(D3[k]);
    GroupSpread second(L4[15], std::nullopt);
    for (int k = 14; k <= 27; ++k) out.d3Second[k - 13] = second.take(D3[k]);

    std::optional<Amount> together;
    if (cumulativeCaps) together = ofTax(kCanaryGroupLimit);
    GroupSpread canary(L4[18], together);
    for (int k = 1; k <= 7; ++k) out.d4Lines[k] = canary.take(D4[k], ofTax(kCanaryLineLimit));
    const bool raised = d[10] > ofTax(kRaisingThreshold);
    // The second run keeps what the first left of element 18 but starts a fresh cumulative cap.
    // d4Group therefore counts only what this run takes.
    canary.restart(ofTax(raised ? kCanaryRaisedGroupLimit : kCanaryGroupLimit));
    for (int k = 7; k <= 22; ++k) canary.take(D4[k]);
    out.d4Group = canary.taken();
    return out;
}

}  // namespace tav::rules
