// The liquidation's figures as tables of cases worked out by hand: the
// bracket of new entities, the gross tax of every regime, the deductions
// applied in full and with limits, the tax of the year and its split.
#include "rules/liquidation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace tav::rules {
namespace {

namespace l1 = liq::l1;

// Every amount in the tables below is written in euros and goes through this one conversion, so
// inputs and expected values are built the same way and compare exactly.
Amount eur(double euros) { return Amount::fromDouble(euros); }

// Builds a one-based list of N amounts in which only the listed elements are set, each pair being
// an element number and its euros; the other elements keep Amount's default, and a number given
// twice keeps its last value.
template <int N>
OneBased<Amount, N> with(std::initializer_list<std::pair<int, double>> elements) {
    OneBased<Amount, N> list;
    for (auto [k, v] : elements) list[k] = eur(v);
    return list;
}

TEST(LiquidationFigures, StateProportionFromTheJointTaxationRecord) {
    // Each amount is read against 10,000.00 at four decimals: 6,000.00 gives 0.6000, 10,000.00
    // gives 1 and 3,333.33 gives 0.3333. A missing record, or a return outside joint taxation,
    // gives a proportion of 1.
    const Amount sixty = eur(6000), all = eur(10000), odd = eur(3333.33);
    EXPECT_EQ(stateProportion(true, &sixty), Decimal(6000, 4));
    EXPECT_EQ(stateProportion(true, &all), Decimal(1, 0));
    EXPECT_EQ(stateProportion(true, &odd), Decimal(3333, 4));
    EXPECT_EQ(stateProportion(true, nullptr), Decimal(1, 0)) << "no TR record";
    EXPECT_EQ(stateProportion(false, &sixty), Decimal(1, 0)) << "not under joint taxation";
}

TEST(LiquidationFigures, BalanceSheetBalancedOnlyWhenBothSidesAgree) {
    OneBased<Amount, 21> assets;
    OneBased<Amount, 32> liabilities;
    // Two empty sides balance. Then 1,000.01 of assets against 1,000.00 of liabilities do not, and
    // the cent put on the last element of each side (21 and 32) shows that both last elements are
    // counted.
    EXPECT_TRUE(balanced(assets, liabilities));
    assets[1] = eur(1000.00);
    assets[21] = eur(0.01);
    liabilities[10] = eur(1000.00);
    EXPECT_FALSE(balanced(assets, liabilities));
    liabilities[32] = eur(0.01);
    EXPECT_TRUE(balanced(assets, liabilities));
}

// --- "L1" ------------------------------------------------------------------

struct GrossCase {
    const char* what;
    // Passed to TaxRegime in this order, as regime, type and class; the general regime cases keep
    // the defaults.
    std::string regime = "0", type = "1", cls = "0";
    double base = 0;
    double storedRate = -1;  // -1: no stored record
    GrossTaxInputs in{};
    // Fourth field of TaxRegime, read by the class 5 cases: the 183 days case uses 300,000 × 183 /
    // 365 = 150,410.96.
    double bracket = 300000.00;
    double rate = 0, gross = 0, result = 0;
    std::initializer_list<std::pair<int, double>> also = {};  // other elements expected
    // Elements preset before preparation, standing for what a stored record already held, so the
    // cases can show which of them are cleared and which are kept.
    std::initializer_list<std::pair<int, double>> stored = {};
};

TEST(GrossTax, PreparedAndComputedByRegime) {
    auto pct = [](int whole) { return Decimal(whole * 10000, 4); };
    GrossTaxInputs thirtyNonResident;
    thirtyNonResident.residentPercent = pct(70);
    thirtyNonResident.nonResidentPercent = pct(30);
    GrossTaxInputs halfEach;
    halfEach.residentPercent = pct(40);
    halfEach.nonResidentPercent = pct(40);
    halfEach.unidentifiedPercent = pct(20);
    GrossTaxInputs cooperative;
    cooperative.cooperativeBase = eur(10000);
    cooperative.otherBase = eur(4000);
    cooperative.cooperativeRate = 20;
    GrossTaxInputs cooperativeLoss;
    cooperativeLoss.cooperativeBase = eur(-5000);
    cooperativeLoss.cooperativeRate = 20;
    cooperativeLoss.pendingNegativeTax = eur(700);

    // Worked figures: class 5 taxes the bracket at 15 % and the rest at 20 %, so 400,000 gives
    // 45,000 + 20,000 = 65,000 and 183 days give 22,561.64 + 9,917.81 = 32,479.45. A grouping
    // taxes only its non-resident 30 %, 15,000 × 25 % = 3,750. The ZEC entity of class 4 takes
    // 8,000 at 15 % and the unidentified 2,000 at 25 %, 1,700. The cooperative takes 10,000 at 20
    // % and 4,000 at 25 %, 3,000.
    const GrossCase cases[] = {
        {.what = "general regime, new record", .base = 100000, .rate = 25, .gross = 25000, .result = 25000},
        {.what = "general regime, stored rate kept", .base = 100000, .storedRate = 30, .rate = 30,
         .gross = 30000, .result = 30000},
        {.what = "general regime, a stored 0 takes the rate again", .base = 100000, .storedRate = 0,
         .rate = 25, .gross = 25000, .result = 25000},
        {.what = "other regime \"9\" keeps a stored 0", .regime = "9", .base = 100000, .storedRate = 0,
         .rate = 0, .gross = 0, .result = 0},
        {.what = "negative base in the general regime clears lines 2 to 10", .base = -5000, .storedRate = 25,
         .rate = 0, .gross = 0, .result = 0,
         .also = {{2, 0}, {9, 0}},
         .stored = {{2, 11}, {9, 12}, {10, 13}, {8, 99}}},
        {.what = "class 5, base above the bracket", .cls = "5", .base = 400000, .storedRate = 25, .rate = 15,
         .gross = 65000, .result = 65000},
        {.what = "class 5, base within the bracket", .cls = "5", .base = 200000, .rate = 15, .gross = 30000,
         .result = 30000},
        {.what = "class 5, 183 days", .cls = "5", .base = 200000, .bracket = 150410.96, .rate = 15,
         .gross = 32479.45, .result = 32479.45},
        {.what = "class 4 turns a stored 25 into 15", .cls = "4", .base = 100000, .storedRate = 25, .rate = 15,
         .gross = 15000, .result = 15000},
        {.what = "class 4 turns a stored 20 into 15", .cls = "4", .base = 100000, .storedRate = 20, .rate = 15,
         .gross = 15000, .result = 15000},
        {.what = "class 4 keeps another stored rate", .cls = "4", .base = 100000, .storedRate = 30, .rate = 30,
         .gross = 30000, .result = 30000},
        {.what = "non-profit entity", .regime = "1", .base = 10000, .rate = 10, .gross = 1000, .result = 1000},
        {.what = "partially exempt entity", .regime = "2", .base = 10000, .rate = 25, .gross = 2500,
         .result = 2500},
        {.what = "investment company", .regime = "5", .base = 10000, .rate = 1, .gross = 100, .result = 100},
        {.what = "investment fund", .regime = "6", .base = 10000, .rate = 1, .gross = 100, .result = 100},
        {.what = "grouping, 30 % non-resident", .regime = "3", .type = "3", .base = 50000,
         .in = thirtyNonResident, .rate = 25, .gross = 3750, .result = 3750,
         .also = {{4, 35000}, {5, 15000}, {6, 0}}},
        {.what = "grouping with a negative base", .regime = "3", .type = "3", .base = -50000,
         .in = thirtyNonResident, .rate = 0, .gross = 0, .result = 0, .also = {{5, -15000}}},
        {.what = "European grouping pays nothing", .regime = "3", .type = "4", .base = 50000, .storedRate = 25,
         .in = thirtyNonResident, .rate = 0, .gross = 0, .result = 0, .also = {{4, 0}, {5, 0}},
         .stored = {{4, 1}, {5, 2}, {6, 3}, {8, 4}}},
        {.what = "securities company: the unidentified partners at 25 %", .regime = "3", .type = "1",
         .base = 10000, .in = halfEach, .rate = 0, .gross = 500, .result = 500,
         .also = {{4, 4000}, {5, 4000}, {6, 2000}}},
        {.what = "securities company of class 5 at 15 %", .regime = "3", .type = "1", .cls = "5", .base = 10000,
         .storedRate = 15, .in = halfEach, .rate = 0, .gross = 500, .result = 500},
        {.what = "ZEC entity at 25 %", .regime = "3", .type = "5", .base = 10000, .in = halfEach, .rate = 25,
         .gross = 2500, .result = 2500},
        {.what = "ZEC entity of class 4 at 15 %", .regime = "3", .type = "5", .cls = "4", .base = 10000,
         .in = halfEach, .rate = 15, .gross = 1700, .result = 1700},
        {.what = "cooperative", .regime = "4", .base = 14000, .in = cooperative, .rate = 20, .gross = 3000,
         .result = 3000, .also = {{2, 10000}, {3, 4000}}},
        {.what = "cooperative with a loss keeps a negative gross tax", .regime = "4", .base = -5000,
         .in = cooperativeLoss, .rate = 20, .gross = -1000, .result = -1000,
         .also = {{9, 700}, {11, 700}, {12, 0}, {20, -1000}},
         .stored = {{12, 300}}},
    };
    for (const GrossCase& c : cases) {
        SCOPED_TRACE(c.what);
        L1Lines a = with<21>(c.stored);
        a[l1::kTaxBase] = eur(c.base);
        GrossTaxInputs in = c.in;
        // A negative storedRate means no stored record: stored is false and the rate element keeps
        // its default for prepareGrossTax to fill. A stored 0 is still a stored rate, which is
        // what separates the general regime case from the regime "9" case.
        in.stored = c.storedRate >= 0;
        if (in.stored) a[l1::kTaxRate] = eur(c.storedRate);
        const TaxRegime r{c.regime, c.type, c.cls, eur(c.bracket)};
        // Preparation fills the elements from the regime and the inputs; the recomputation that
        // follows must return false, meaning no requested offset had to be cut.
        prepareGrossTax(a, r, in);
        EXPECT_FALSE(recomputeGrossTax(a, r));
        EXPECT_EQ(a[l1::kTaxRate], eur(c.rate));
        EXPECT_EQ(a[l1::kGrossTax], eur(c.gross));
        EXPECT_EQ(a[l1::kAdjustedGrossTax], eur(c.gross));
        EXPECT_EQ(a[l1::kResult], eur(c.result));
        for (auto [k, v] : c.also) EXPECT_EQ(a[k], eur(v)) << "element " << k;
    }
}

// The offset and the pairs are the cooperatives' own rule
// (rules/cooperatives.h); these cases check that the screen's elements go
// in and come out where they belong.
TEST(GrossTax, CooperativeOffsetsItsNegativeTaxAmountsAndAddsItsPairs) {
    const struct {
        const char* what;
        double gross, requested, pending;
        // Elements 14 to 19, read as three pairs of an amount added and an amount taken off: 500 −
        // 200 + 0 − 0 + 100 − 50 = 350 in the first case.
        double pairs[6];  // 14 .. 19
        // Element 21, added to the adjusted tax to give the result: 0 + 10 = 10 in the third case.
        double added;
        // What recomputeGrossTax returns: true only in the case where the request of 2,500 is
        // above the 2,000 pending and is cut to it.
        bool refused;
        // First case: 3,000 less the 2,000 offset is 1,000, plus 350 from the pairs, 1,350. Third:
        // the 5,000 requested stands, but the offset stops at the 3,000 of tax. On a tax of −1,000
        // no offset is applied and the first pair's 900 does not count, −1,000 + 300 − 100 = −800.
        // In the fourth case, 2,000 − 4,000 stops at 0.
        double nowRequested, offset, adjusted, result;
    } cases[] = {
        {"offset within the tax", 3000, 2000, 2000, {500, 200, 0, 0, 100, 50}, 0, false, 2000, 2000, 1350, 1350},
        {"request above what is pending is cut", 3000, 2500, 2000, {}, 0, true, 2000, 2000, 1000, 1000},
        {"offset up to the tax", 3000, 5000, 8000, {}, 10, false, 5000, 3000, 0, 10},
        {"pairs never below 0", 3000, 1000, 1000, {0, 4000, 0, 0, 0, 0}, 0, false, 1000, 0, 0, 0},
        {"the last pair even on a negative tax", -1000, 500, 500, {900, 0, 0, 0, 300, 100}, 0, false, 500, 0,
         -800, -800},
        {"no request, no offset", 3000, 0, 2000, {}, 0, false, 0, 0, 3000, 3000},
    };
    // Regime "4" is the one the cooperative cases of the table above use; the bracket is left at
    // its default.
    const TaxRegime r{"4", "1", "0", {}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The gross tax from the cooperative base alone at 100 %.
        L1Lines a = with<21>({{2, c.gross}, {7, 100}, {9, c.requested}, {11, c.pending}, {21, c.added}});
        for (int k = 0; k < 6; ++k) a[14 + k] = eur(c.pairs[k]);
        EXPECT_EQ(recomputeGrossTax(a, r), c.refused);
        EXPECT_EQ(a[l1::kOffsetRequested], eur(c.nowRequested));
        EXPECT_EQ(a[l1::kOffsetApplied], eur(c.offset));
        EXPECT_EQ(a[l1::kAdjustedGrossTax], eur(c.adjusted));
        EXPECT_EQ(a[l1::kResult], eur(c.result));
    }
}

TEST(GrossTax, OtherRegimesClearTheCooperativeFields) {
    // Element 1 at 1,000 with the rate 25 gives 250, and element 21 adds 7, so the result is 257.
    // The 5 on element 9 and the pairs on 14 to 19 are cleared and do not enter it.
    L1Lines a = with<21>({{1, 1000}, {7, 25}, {9, 5}, {14, 1}, {15, 2}, {16, 3}, {17, 4}, {18, 5}, {19, 6}, {21, 7}});
    recomputeGrossTax(a, TaxRegime{});
    for (int k : {9, 14, 15, 16, 17, 18, 19}) EXPECT_TRUE(a[k].isZero()) << k;
    EXPECT_EQ(a[l1::kResult], eur(257));
}

// --- "L2" ------------------------------------------------------------------

TEST(AppliedInFull, EachLineUpToWhatTheLinesBeforeLeft) {
    const struct {
        const char* what;
        double opening;
        std::initializer_list<std::pair<int, double>> requests;
        // Factor applied to each request: with 0.30 the requests 500 and 1,000 become 150 and 300,
        // and the result is 1,000 − 450 = 550. The opening amount itself is not scaled.
        Decimal f;
        // Line k's applied amount is element k + 20: request 3 shows on 23, request 17 on 37. Each
        // line takes the lesser of its request and what the earlier lines left, 800 then 200 out
        // of 1,000; negative requests and a negative opening take nothing.
        std::initializer_list<std::pair<int, double>> applied;
        double result;
    } cases[] = {
        {"800 and 500 against 1,000", 1000, {{3, 800}, {4, 500}}, Decimal(1, 0), {{23, 800}, {24, 200}}, 0},
        {"exhausted: later lines take nothing", 1000, {{3, 1000}, {17, 5}}, Decimal(1, 0), {{23, 1000}, {37, 0}},
         0},
        {"a negative request takes nothing", 1000, {{3, -100}, {5, 300}}, Decimal(1, 0), {{23, 0}, {25, 300}},
         700},
        {"non-resident share of a grouping", 1000, {{3, 500}, {4, 1000}}, Decimal(30, 2), {{23, 150}, {24, 300}},
         550},
        {"negative opening amount", -500, {{3, 100}}, Decimal(1, 0), {{23, 0}}, 0},
    };
    const L2Ceilings none;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        L2Lines a = with<40>(c.requests);
        a[liq::l2::kOpening] = eur(c.opening);
        EXPECT_FALSE(recomputeAppliedInFull(a, none, c.f));
        for (auto [k, v] : c.applied) EXPECT_EQ(a[k], eur(v)) << "element " << k;
        EXPECT_EQ(a[liq::l2::kResult], eur(c.result));
    }
}

TEST(AppliedInFull, LinesFromTheDeductionsStartAtTheirCeilingsAndNeverGoAbove) {
    DeductionDigest d;
    d[28] = eur(100);
    d[32] = eur(200);
    d[33] = eur(300);
    d[29] = eur(400);
    d[30] = eur(500);
    d[31] = eur(600);
    const L2Ceilings ceilings = appliedInFullCeilings(d);
    L2Lines a;
    a[1] = eur(10000);
    prepareAppliedInFull(a, ceilings);
    for (int k = 9; k <= 14; ++k) EXPECT_EQ(a[k], eur(100.0 * (k - 8))) << k;

    a[13] = eur(1500);  // above its ceiling of 500
    EXPECT_TRUE(recomputeAppliedInFull(a, ceilings, Decimal(1, 0)));
    EXPECT_EQ(a[13], eur(500));
    EXPECT_EQ(a[33], eur(500));
    EXPECT_EQ(a[40], eur(10000 - 2100));
    a[13] = eur(250);  // below it
    EXPECT_FALSE(recomputeAppliedInFull(a, ceilings, Decimal(1, 0)));
    EXPECT_EQ(a[33], eur(250));
}

// --- "L4" ------------------------------------------------------------------

TEST(LimitedDeductions, PreparedFromTheDigestAndNetTaxNotBelowZero) {
    DeductionDigest d;
    d[1] = eur(100);
    d[2] = eur(50);
    d[8] = eur(2000);
    d[24] = eur(70);
    d[5] = eur(80);
    d[3] = eur(10);
    d[6] = eur(20);
    for (int k = 11; k <= 18; ++k) d[k] = eur(1);
    LiquidationLines a;
    a[1] = eur(10000);
    a[2] = eur(100);
    a[9] = eur(50);
    prepareLimitedDeductions(a, d);
    EXPECT_EQ(a[3], eur(150));
    EXPECT_EQ(a[4], eur(2000));
    EXPECT_EQ(a[5], eur(70));
    EXPECT_EQ(a[6], eur(80));
    EXPECT_EQ(a[7], eur(30));
    EXPECT_EQ(a[8], eur(8));
    const L4Ceilings ceilings = limitedCeilings(a);
    // Only line 4 (double taxation, no limit) is asked for.
    for (int k : {3, 5, 6, 7, 8}) a[k] = Amount();
    const LimitArray limits = F_LIMILIQU(a, d, Decimal(1, 0), false);
    EXPECT_FALSE(recomputeLimitedDeductions(a, ceilings, limits));
    EXPECT_EQ(a[14], eur(2000));
    // Element 25 is element 1 less element 2, the 2,000 applied and element 9: 10,000 − 100 −
    // 2,000 − 50 = 7,850.
    EXPECT_EQ(a[25], eur(10000 - 100 - 2000 - 50));

    a[4] = eur(3000);
    EXPECT_TRUE(recomputeLimitedDeductions(a, ceilings, limits)) << "above its ceiling";
    EXPECT_EQ(a[4], eur(2000));

    a[9] = eur(20000);
    recomputeLimitedDeductions(a, ceilings, limits);
    // With 20,000 on element 9 the net tax would go below 0, so it stays at 0.
    EXPECT_EQ(a[25], Amount());
}

// --- "L7" and "L5" -----------------------------------------------------------

TEST(TaxOfTheYear, SixteenAmountsSubtractedAndTheStateShare) {
    L7Lines a = with<24>({{1, 12000}, {3, 1000}, {10, 500}, {13, 400}, {20, 100}, {11, 99}, {12, 99}});
    // Element 21 sums the amounts subtracted. The 99s on 11 and 12 are not among them, so 21 is
    // 1,000 + 500 + 400 + 100 = 2,000. 22 is 12,000 − 2,000, 23 is the State's 0.6 of it and 24
    // the remaining 4,000.
    recomputeTaxOfTheYear(a, Decimal(6000, 4), true);
    EXPECT_EQ(a[21], eur(2000));
    EXPECT_EQ(a[22], eur(10000));
    EXPECT_EQ(a[23], eur(6000));
    EXPECT_EQ(a[24], eur(4000));
    recomputeTaxOfTheYear(a, Decimal(1, 0), false);
    EXPECT_EQ(a[23], eur(10000));
    EXPECT_EQ(a[24], Amount());
    // A refund stays negative.
    a[3] = eur(15000);
    recomputeTaxOfTheYear(a, Decimal(1, 0), false);
    // 15,000 + 500 + 400 + 100 = 16,000 against 12,000 gives −4,000, which is not clipped at 0.
    EXPECT_EQ(a[22], eur(-4000));
}

TEST(AmountsDue, StateAndTerritoriesAfterPaymentsAndAdditions) {
    L5Lines a = with<31>({{1, 10000}, {5, 1000}, {6, 500}, {7, 250}, {8, 400}, {9, 100}, {10, 0},
                          {13, 10}, {14, 20}, {15, 30}, {16, 1}, {17, 2}, {18, 3}});
    // Element 1 is split into 3 and 4 at 0.6. Element 11 is 6,000 less 5, 6 and 7, which is 4,250,
    // and 12 is 4,000 less 8, 9 and 10, which is 3,500. Then 19 adds 13 to 15 (60) and 20 adds 16
    // to 18 (6).
    recomputeAmountsDue(a, Decimal(6000, 4), true);
    EXPECT_EQ(a[3], eur(6000));
    EXPECT_EQ(a[4], eur(4000));
    EXPECT_EQ(a[11], eur(4250));
    EXPECT_EQ(a[12], eur(3500));
    EXPECT_EQ(a[19], eur(4310));
    EXPECT_EQ(a[20], eur(3506));
    // With proportion 1 and no joint taxation, everything goes through 3, 11 and 19, and 4, 12 and
    // 20 are empty.
    recomputeAmountsDue(a, Decimal(1, 0), false);
    EXPECT_EQ(a[3], eur(10000));
    EXPECT_EQ(a[4], Amount());
    EXPECT_EQ(a[11], eur(8250));
    EXPECT_EQ(a[12], Amount());
    EXPECT_EQ(a[19], eur(8310));
    EXPECT_EQ(a[20], Amount());
}

}  // namespace
}  // namespace tav::rules
