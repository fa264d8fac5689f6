// The figures of the adjustments to the accounting result, case by case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/adjustments.h"

namespace tav::rules {
namespace {

namespace a6 = adjust::a6;

// Builds an Amount from cents, for figures such as 8,999.50 that are not whole euros.
Amount eur(int64_t cents) { return Amount::fromCents(cents); }
// Whole euros.
Amount e(int64_t euros) { return Amount::fromWhole(euros); }
// Three whole-euro amounts, in the order of a reserve's three claims or applied figures.
Three three(int64_t a, int64_t b, int64_t c) { return {e(a), e(b), e(c)}; }

// Element 1 carries the result in. Increases come from elements 3 to 14 on screen 1 and from 2 to
// 16 on later screens, and decreases from the same numbers plus 20. On screen 1, elements 2 and 22
// still reach the closing result but not the totals, and 15 and 35 count nowhere. So the first
// case gives 1000 + 100 and 400 + 50, closing at 10000 + 2500 - 100 + 1100 - 450 = 13050.
TEST(CorrectionScreens, TotalsLeaveTheIncomeTaxLineOutOfTheFirstScreen) {
    struct Case {
        const char* what;
        int screen;
        std::vector<std::pair<int, int64_t>> elements;  // element, euros
        int64_t increases, decreases, closing;
    };
    const std::vector<Case> cases = {
        {"income tax and lines 3 to 14; line 15 is not on the first screen",
         1, {{1, 10000}, {2, 2500}, {22, 100}, {3, 1000}, {14, 100}, {23, 400}, {34, 50}, {15, 999}, {35, 999}},
         1100, 450, 10000 + 2500 - 100 + 1100 - 450},
        {"later screens add lines 2 to 16",
         2, {{1, 13050}, {2, 100}, {16, 50}, {22, 30}, {36, 20}},
         150, 50, 13150},
        {"a loss carried through an empty screen", 3, {{1, -5000}}, 0, 0, -5000},
        {"decreases turning a profit into a loss", 4, {{1, 1000}, {10, 200}, {30, 3000}}, 200, 3000, -1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CorrectionLines a;
        for (auto [k, euros] : c.elements) a[k] = e(euros);
        // settleCorrections writes the two totals and the closing result into the same lines it
        // reads.
        settleCorrections(c.screen, a);
        EXPECT_EQ(a[adjust::kIncreasesTotal], e(c.increases));
        EXPECT_EQ(a[adjust::kDecreasesTotal], e(c.decreases));
        EXPECT_EQ(a[adjust::kClosingResult], e(c.closing));
    }
}

// Elements 1 and 2 add and element 22 subtracts: 7,500 + 2,500 - 1,000.50 = 8,999.50. Element 3
// plays no part.
TEST(CorrectionScreens, ResultBeforeTaxIsTheResultWithItsIncomeTaxLine) {
    CorrectionLines a;
    a[1] = e(7500);
    a[2] = e(2500);
    a[22] = eur(1000'50);
    a[3] = e(999);  // a correction, not the tax
    EXPECT_EQ(resultBeforeTax(a), eur(8999'50));
}

// periodDays counts both ends of the period, so July to December is 31 + 31 + 30 + 31 + 30 + 31 =
// 184 days.
TEST(Periods, YearlyAmountsFollowTheDaysOfThePeriod) {
    const xb::Date jan1 = xb::Date::fromYmd(2017, 1, 1);
    EXPECT_EQ(periodDays(jan1, xb::Date::fromYmd(2017, 12, 31)), 365);
    EXPECT_EQ(periodDays(xb::Date::fromYmd(2017, 7, 1), xb::Date::fromYmd(2017, 12, 31)), 184);
    struct Case {
        int days;
        int64_t cents;
    };
    // prorated scales by days over 365 and rounds to cents. 1,000,000 × 183 / 365 = 501,369.863
    // becomes 501,369.86, and 1,000,000 × 1 / 365 = 2,739.726 becomes 2,739.73.
    for (const Case& c : std::vector<Case>{{365, 1'000'000'00}, {183, 501'369'86}, {184, 504'109'59}, {1, 2'739'73}}) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(prorated(e(1'000'000), c.days), eur(c.cents));
    }
}

// The claim applies up to the base. A base of zero or below, or a negative claim, applies nothing.
TEST(BaseFigures, LimitedDecreaseNeverPassesAPositiveBase) {
    struct Case {
        int64_t claimed, base, applied;
    };
    for (const Case& c : std::vector<Case>{
             {500, 1000, 500}, {1500, 1000, 1000}, {500, -100, 0}, {500, 0, 0}, {-50, 1000, 0}}) {
        SCOPED_TRACE(std::to_string(c.claimed) + " on " + std::to_string(c.base));
        EXPECT_EQ(limitedDecrease(e(c.claimed), e(c.base)), e(c.applied));
    }
}

// The limit is 10 % of the base, taken by the three claims in turn. On 100,000 the second case
// takes 6,000, then the 4,000 left, then 0. A negative claim takes nothing and leaves the limit
// whole. On 12,345.67 the limit is 1,234.567, rounded to 1,234.57.
TEST(BaseFigures, CapitalisationReserveTakesTheClaimsInTurnUpToTenPercent) {
    struct Case {
        const char* what;
        Three claims;
        Amount base;
        Three applied;
    };
    const std::vector<Case> cases = {
        {"under the limit", three(3000, 2000, 1000), e(100000), three(3000, 2000, 1000)},
        {"the limit reached on the second claim", three(6000, 5000, 1000), e(100000), three(6000, 4000, 0)},
        {"10 % rounded to cents", three(5000, 0, 0), eur(12345'67), {eur(1234'57), {}, {}}},
        {"a negative claim counts as nothing", three(-500, 3000, 0), e(100000), three(0, 3000, 0)},
        {"a base that is not positive", three(1000, 1000, 1000), e(-5000), three(0, 0, 0)},
        {"a zero base", three(1000, 0, 0), e(0), three(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(capitalisationReserve(c.claims, c.base), c.applied);
    }
}

// Above the free amount, the limit is the percentage of the base over the fixed part, plus the
// fixed part: 70 % × (2,000,000 - 1,000,000) + 1,000,000 = 1,700,000. With 400 % over a fixed
// 3,000,000, it is 4 × (-1,000,000) + 3,000,000 = -1,000,000, which offsets nothing.
TEST(BaseFigures, OffsetOfNegativeBases) {
    struct Case {
        const char* what;
        OffsetRequest r;
        Amount requested, applied;
        bool refused;
    };
    const Decimal pct70(70, 0);
    // A base under the free amount is offset up to itself, less any capitalisation reserve
    // applied: 800,000 - 80,000 = 720,000. For 183 days the free amount is 501,369.86, so a base
    // of 600,000 is above it, and with no fixed part the limit is 70 % of 600,000, which is
    // 420,000.
    const std::vector<Case> cases = {
        {"above the free amount: 70 % of the base over the fixed part, plus the fixed part",
         {.pending = e(3'000'000), .base = e(2'000'000), .fixedPart = e(1'000'000), .percentage = pct70},
         e(1'700'000), e(1'700'000), false},
        {"a capitalisation reserve that leaves room for that offset",
         {.pending = e(3'000'000), .base = e(2'000'000), .reserveApplied = e(200'000), .fixedPart = e(1'000'000),
          .percentage = pct70},
         e(1'700'000), e(1'700'000), false},
        {"a base under the free amount is offset in full, up to the base",
         {.pending = e(3'000'000), .base = e(800'000), .percentage = pct70}, e(800'000), e(800'000), false},
        {"but never beyond what the capitalisation reserve leaves",
         {.pending = e(3'000'000), .base = e(800'000), .reserveApplied = e(80'000), .percentage = pct70},
         e(800'000), e(720'000), false},
        {"183 days lower the free amount to 501,369.86",
         {.pending = e(1'000'000), .base = e(600'000), .percentage = pct70, .days = 183}, e(420'000), e(420'000),
         false},
        {"within the percentage limit the whole request stands",
         {.pending = e(500'000), .base = e(2'000'000), .fixedPart = e(1'000'000), .percentage = pct70},
         e(500'000), e(500'000), false},
        {"100 % is no limit", {.pending = e(9'000'000), .base = e(5'000'000), .percentage = Decimal(100, 0)},
         e(5'000'000), e(5'000'000), false},
        {"0 % is read as 100 %", {.pending = e(9'000'000), .base = e(5'000'000), .percentage = Decimal(0, 0)},
         e(5'000'000), e(5'000'000), false},
        {"a limit below zero offsets nothing",
         {.pending = e(500'000), .base = e(2'000'000), .fixedPart = e(3'000'000), .percentage = Decimal(400, 0)},
         e(0), e(0), false},
        {"a base that is not positive offsets nothing",
         {.requested = e(1000), .typed = true, .pending = e(5000), .base = e(-10), .percentage = pct70}, e(0), e(0),
         false},
        {"any other field asks for the whole pending amount again",
         {.requested = e(10'000), .pending = e(30'000), .base = e(100'000), .percentage = pct70}, e(30'000),
         e(30'000), false},
        {"a typed request up to what is pending stands",
         {.requested = e(10'000), .typed = true, .pending = e(30'000), .base = e(100'000), .percentage = pct70},
         e(10'000), e(10'000), false},
        {"a typed request above what is pending is cut to it and refused",
         {.requested = e(50'000), .typed = true, .pending = e(30'000), .base = e(100'000), .percentage = pct70},
         e(30'000), e(30'000), true},
        {"with a negative pending total a typed 0 stands",
         {.requested = e(0), .typed = true, .pending = e(-1000), .base = e(100'000), .percentage = pct70}, e(0),
         e(0), false},
        {"with a negative pending total any typed request is cut to 0",
         {.requested = e(500), .typed = true, .pending = e(-1000), .base = e(100'000), .percentage = pct70}, e(0),
         e(0), true},
    };
    // The request is cut to what is pending and to the limit. refused marks a typed request cut
    // for passing what is pending, such as 50,000 against 30,000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Offset o = negativeBaseOffset(c.r);
        EXPECT_EQ(o.requested, c.requested);
        EXPECT_EQ(o.applied, c.applied);
        EXPECT_EQ(o.refused, c.refused);
    }
}

// Reductions are capped at 10 % of the base and at a yearly ceiling of 1,000,000 prorated by days
// (501,369.86 for 183). They are taken in turn: 60,000 + 30,000 + 10,000 out of 100,000. Add-backs
// apply only on a negative base, up to its size: 30,000 + 20,000 of 50,000.
TEST(BaseFigures, LevellingReserve) {
    struct Case {
        const char* what;
        Three addBacks, reductions;
        Amount base;
        int days;
        Three addedBack, reduced;
    };
    const std::vector<Case> cases = {
        {"10 % of the base", three(0, 0, 0), three(200'000, 0, 0), e(1'500'000), 365, three(0, 0, 0),
         three(150'000, 0, 0)},
        {"the yearly ceiling", three(0, 0, 0), three(1'500'000, 0, 0), e(20'000'000), 365, three(0, 0, 0),
         three(1'000'000, 0, 0)},
        {"the ceiling for 183 days", three(0, 0, 0), three(600'000, 0, 0), e(10'000'000), 183, three(0, 0, 0),
         {eur(501'369'86), {}, {}}},
        {"three reductions in turn", three(0, 0, 0), three(60'000, 30'000, 30'000), e(1'000'000), 365,
         three(0, 0, 0), three(60'000, 30'000, 10'000)},
        {"a positive base adds nothing back", three(5000, 0, 0), three(1000, 0, 0), e(100'000), 365, three(0, 0, 0),
         three(1000, 0, 0)},
        {"a negative base takes add-backs up to it", three(30'000, 30'000, 30'000), three(1000, 0, 0), e(-50'000),
         365, three(30'000, 20'000, 0), three(0, 0, 0)},
        {"a zero base neither reduces nor adds back", three(30'000, 0, 0), three(1000, 0, 0), e(0), 365,
         three(0, 0, 0), three(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Levelling l = levellingReserve(c.addBacks, c.reductions, c.base, c.days);
        EXPECT_EQ(l.addBacks, c.addedBack);
        EXPECT_EQ(l.reductions, c.reduced);
    }
}

// --- the whole tax base screen ---------------------------------------------------------

BaseLines baseWith(std::initializer_list<std::pair<int, int64_t>> elements) {
    // Sets the named elements to whole euros; every other element keeps BaseLines' default.
    BaseLines a;
    for (auto [k, euros] : elements) a[k] = e(euros);
    return a;
}

// Ten percent of 2,000,000 lets the reserve's 150,000 through whole. The offset is 70 % ×
// 1,000,000 + 1,000,000 = 1,700,000, leaving 2,000,000 - 150,000 - 1,700,000 = 150,000. The
// levelling reduction takes 10 % of that, 15,000, for a tax base of 135,000.
TEST(TaxBase, EveryStepOnAProfit) {
    // Result 2,000,000 with a capitalisation reserve of 150,000 claimed and
    // 3,000,000 of negative bases pending, 70 % over a fixed 1,000,000.
    BaseLines a = baseWith({{a6::kCapitalisationClaimed[0], 150'000},
                            {a6::kOffsetFixedPart, 1'000'000},
                            {a6::kOffsetPercentage, 70},
                            {a6::kLevellingReductions[0], 50'000}});
    // openBase takes the lines, the opening result, the pending negative bases and whether the
    // cooperative regime applies, as the opening test below shows.
    openBase(a, e(2'000'000), e(3'000'000), false);
    // No corrections are entered on this screen, so the cumulative totals are just the earlier
    // ones passed in.
    const BaseFigures f = recomputeBase(a, BaseStep::Entry, {.earlierIncreases = e(10), .earlierDecreases = e(20)});
    EXPECT_EQ(f.baseBeforeReserves, e(2'000'000));
    EXPECT_EQ(a[a6::kCapitalisationApplied[0]], e(150'000));
    EXPECT_EQ(a[a6::kOffsetRequested], e(1'700'000));
    EXPECT_EQ(a[a6::kOffsetApplied], e(1'700'000));
    EXPECT_EQ(f.baseAfterOffset, e(150'000));
    EXPECT_EQ(a[a6::kLevellingReductionsApplied[0]], e(15'000)) << "10 % of the base left";
    EXPECT_EQ(a[a6::kTaxBase], e(135'000));
    EXPECT_EQ(f.taxBase, e(135'000));
    EXPECT_EQ(f.cumulativeIncreases, e(10));
    EXPECT_EQ(f.cumulativeDecreases, e(20));
}

// With a loss of 100,000, every base-limited item applies 0. The add-backs apply 30,000, then
// 70,000, until the negative base is used up, so the tax base is -100,000 + 100,000 = 0.
TEST(TaxBase, ANegativeResultLimitsEveryBaseLimitedItemToZero) {
    BaseLines a = baseWith({{a6::kLimitedClaimed, 10'000},
                            {a6::kCapitalisationClaimed[0], 5'000},
                            {a6::kLevellingReductions[0], 1'000},
                            {a6::kLevellingAddBacks[0], 30'000},
                            {a6::kLevellingAddBacks[1], 90'000}});
    openBase(a, e(-100'000), e(50'000), false);
    const BaseFigures f = recomputeBase(a, BaseStep::Entry, {});
    EXPECT_EQ(a[a6::kLimitedApplied], e(0));
    EXPECT_EQ(a[a6::kCapitalisationApplied[0]], e(0));
    EXPECT_EQ(a[a6::kOffsetRequested], e(0));
    EXPECT_EQ(a[a6::kOffsetApplied], e(0));
    EXPECT_EQ(a[a6::kLevellingReductionsApplied[0]], e(0));
    EXPECT_EQ(a[a6::kLevellingAddBacksApplied[0]], e(30'000));
    EXPECT_EQ(a[a6::kLevellingAddBacksApplied[1]], e(70'000)) << "up to the negative base";
    EXPECT_EQ(f.taxBase, e(0));
}

// Increases are 1,000 + 200 = 1,200, so the base before the limited decrease is 5,000 + 1,200 -
// 500 = 5,700, and the 9,000 claim takes all of it. Decreases become 500 + 5,700 = 6,200, and the
// earlier 100 joins the cumulative increases.
TEST(TaxBase, LimitedDecreaseAndCorrectionsOfTheScreen) {
    BaseLines a = baseWith({{a6::kOtherIncrease, 1'000}, {a6::kOtherDecrease, 500}, {a6::kLimitedIncrease, 200},
                            {a6::kLimitedClaimed, 9'000}});
    openBase(a, e(5'000), e(0), false);
    const BaseFigures f = recomputeBase(a, BaseStep::LimitedDecrease, {.earlierIncreases = e(100)});
    EXPECT_EQ(a[a6::kIncreases], e(1'200));
    EXPECT_EQ(a[a6::kLimitedApplied], e(5'700)) << "the base after the other corrections";
    EXPECT_EQ(a[a6::kLimitedAppliedCopy], e(5'700));
    EXPECT_EQ(a[a6::kDecreases], e(6'200));
    EXPECT_EQ(f.cumulativeIncreases, e(1'300));
    EXPECT_EQ(f.cumulativeDecreases, e(6'200));
    EXPECT_EQ(f.taxBase, e(0));
}

// The allocation is capped at half the base. On entry and at the limited decrease's step, the
// claim is rewritten to that half. At its own field a typed claim stays and only the applied
// figure is capped: 8,000 becomes 5,000 on a base of 10,000. A base of zero or below applies
// nothing and leaves the base unchanged.
TEST(TaxBase, CooperativeAllocation) {
    struct Case {
        const char* what;
        int64_t result, claimed;
        BaseStep step;
        int64_t claimedAfter, beforeCap, applied, base;
    };
    const std::vector<Case> cases = {
        {"on entry the whole half of the base is requested", 10'000, 0, BaseStep::Entry, 5'000, 5'000, 5'000,
         5'000},
        {"and again by every field before it", 10'000, 1'000, BaseStep::LimitedDecrease, 5'000, 5'000, 5'000,
         5'000},
        {"a typed allocation under half the base", 10'000, 3'000, BaseStep::CooperativeAllocation, 3'000, 3'000,
         3'000, 7'000},
        {"a typed allocation above half the base is capped", 10'000, 8'000, BaseStep::CooperativeAllocation,
         8'000, 8'000, 5'000, 5'000},
        {"a loss allows no allocation, whatever is typed", -2'000, 1'000, BaseStep::CooperativeAllocation, 1'000,
         1'000, 0, -2'000},
        {"nor does a zero base", 0, 1'000, BaseStep::CooperativeAllocation, 1'000, 1'000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseLines a = baseWith({{a6::kCooperativeClaimed, c.claimed}});
        openBase(a, e(c.result), e(0), true);
        const BaseFigures f = recomputeBase(a, c.step, {.cooperative = true});
        EXPECT_EQ(a[a6::kCooperativeClaimed], e(c.claimedAfter));
        EXPECT_EQ(a[a6::kCooperativeBeforeCap], e(c.beforeCap));
        EXPECT_EQ(a[a6::kCooperativeApplied], e(c.applied));
        EXPECT_EQ(f.taxBase, e(c.base));
    }
}

// Opening clears the other regime's lines. The cooperative regime zeroes the offset lines,
// including the pending amount passed in, and keeps its own claim. The other regime zeroes the
// cooperative lines and stores the pending amount and opening result given.
TEST(TaxBase, OpeningClearsTheLinesOfTheOtherRegime) {
    const BaseLines stored = baseWith({{a6::kOffsetRequested, 10}, {a6::kPendingNegativeBases, 20},
                                       {a6::kOffsetApplied, 30}, {a6::kCooperativeClaimed, 40},
                                       {a6::kCooperativeBeforeCap, 50}, {a6::kCooperativeApplied, 60}});
    BaseLines cooperative = stored;
    openBase(cooperative, e(1000), e(777), true);
    for (int k : {a6::kOffsetRequested, a6::kPendingNegativeBases, a6::kOffsetApplied})
        EXPECT_EQ(cooperative[k], e(0)) << "cooperative, element " << k;
    EXPECT_EQ(cooperative[a6::kCooperativeClaimed], e(40));

    BaseLines other = stored;
    openBase(other, e(1000), e(777), false);
    for (int k : {a6::kCooperativeClaimed, a6::kCooperativeBeforeCap, a6::kCooperativeApplied})
        EXPECT_EQ(other[k], e(0)) << "other regime, element " << k;
    EXPECT_EQ(other[a6::kPendingNegativeBases], e(777)) << "taken from the deductions";
    EXPECT_EQ(other[a6::kOpeningResult], e(1000));
}

TEST(TaxBase, TheOffsetFollowsThePercentageShownFromTheFirstRecomputation) {
    // A new declaration stores percentage 0; it opens as 100, and the offset
    // applied on entry is already the full one.
    BaseLines a;
    // With 100 % in force, the whole base of 2,000,000 is offset against 3,000,000 pending,
    // leaving a tax base of 0.
    openBase(a, e(2'000'000), e(3'000'000), false);
    EXPECT_EQ(a[a6::kOffsetPercentage], e(100));
    recomputeBase(a, BaseStep::Entry, {});
    EXPECT_EQ(a[a6::kOffsetApplied], e(2'000'000));
    EXPECT_EQ(a[a6::kTaxBase], e(0));

    // 0 typed later is read and stored as 100 too.
    a[a6::kOffsetPercentage] = e(0);
    recomputeBase(a, BaseStep::OffsetLimit, {});
    EXPECT_EQ(a[a6::kOffsetPercentage], e(100));
}

// A request typed within what is pending stands at its own step. A recomputation from the
// levelling reserve's step puts the whole 30,000 pending back as the request.
TEST(TaxBase, EditingAnotherFieldRequestsTheWholePendingAmountAgain) {
    BaseLines a = baseWith({{a6::kOffsetPercentage, 100}});
    openBase(a, e(100'000), e(30'000), false);
    a[a6::kOffsetRequested] = e(10'000);
    EXPECT_FALSE(recomputeBase(a, BaseStep::OffsetRequest, {}).offsetRefused);
    EXPECT_EQ(a[a6::kOffsetApplied], e(10'000));
    recomputeBase(a, BaseStep::LevellingReserve, {});
    EXPECT_EQ(a[a6::kOffsetRequested], e(30'000));
    EXPECT_EQ(a[a6::kOffsetApplied], e(30'000));
}

TEST(TaxBase, AppliedAmountsFollowTheBaseWhateverFieldIsChecked) {
    // Figures applied on a base of 100,000, then the opening result drops
    // to 20,000 (the profit and loss was corrected) and the screen is
    // accepted as shown: nothing may stay applied beyond the new base's
    // limits.
    BaseLines a = baseWith({{a6::kLimitedClaimed, 50'000},
                            {a6::kCapitalisationClaimed[0], 10'000},
                            {a6::kLevellingReductions[0], 10'000},
                            {a6::kOffsetPercentage, 100}});
    openBase(a, e(150'000), e(0), false);
    // From 150,000 the limited decrease takes 50,000, and the reserve takes 10 % of the 100,000
    // left. The levelling reduction then takes 10 % of the 90,000 after that.
    recomputeBase(a, BaseStep::LimitedDecrease, {});
    recomputeBase(a, BaseStep::CapitalisationReserve, {});
    recomputeBase(a, BaseStep::LevellingReserve, {});
    ASSERT_EQ(a[a6::kLimitedApplied], e(50'000));
    ASSERT_EQ(a[a6::kCapitalisationApplied[0]], e(10'000));
    ASSERT_EQ(a[a6::kLevellingReductionsApplied[0]], e(9'000));

    // The claims stay in the lines, and one recomputation at Entry brings every applied figure
    // within the new base. The limited decrease takes all 40,000, and the later items fall to 0.
    openBase(a, e(40'000), e(0), false);
    recomputeBase(a, BaseStep::Entry, {});
    EXPECT_EQ(a[a6::kLimitedApplied], e(40'000));
    EXPECT_EQ(a[a6::kCapitalisationApplied[0]], e(0));
    EXPECT_EQ(a[a6::kLevellingReductionsApplied[0]], e(0));
    EXPECT_EQ(a[a6::kTaxBase], e(0));
}

}  // namespace
}  // namespace tav::rules
