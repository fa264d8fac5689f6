// The limits of the deductions, their application against the tax and the
// spreading over the lines, as tables of figures worked out by hand.
#include "rules/deduction_limits.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace tav::rules {
namespace {

// Figures are written as euros with cents, and this helper turns them into amounts.
Amount eur(double euros) { return Amount::fromDouble(euros); }

// A digest or an L4 array with the given elements set.
template <int N>
OneBased<Amount, N> with(std::initializer_list<std::pair<int, double>> elements) {
    // Each listed element is set in order, so a repeated element keeps its last value; the others
    // keep the default.
    OneBased<Amount, N> list;
    for (auto [k, v] : elements) list[k] = eur(v);
    return list;
}
// The three helpers differ only in size: 33 elements for a digest, 25 for the L4 lines and 70 for
// a deduction record.
DeductionDigest digest(std::initializer_list<std::pair<int, double>> e) { return with<33>(e); }
LiquidationLines lines(std::initializer_list<std::pair<int, double>> e) { return with<25>(e); }
DeductionRecord record(std::initializer_list<std::pair<int, double>> e) { return with<70>(e); }

// A factor of 1 leaves amounts unscaled.
const Decimal kOne(1, 0);
const Decimal kForty(40, 2);  // 0.40

// The non-resident share is a percentage with four decimals, turned into a factor with two
// decimals. For example, 33.5000 % gives 0.34 and 33.3349 % gives 0.33. Only regime "3" with type
// "3" uses it; every other pair in the table gets 1.
TEST(DeductionFigures, TransparencyFactorOnlyForGroupingsAndJointVentures) {
    const struct {
        const char *regime, *type;
        Decimal nonResident, f;
    } cases[] = {
        {"3", "3", Decimal(400000, 4), Decimal(40, 2)},
        {"3", "3", Decimal(335000, 4), Decimal(34, 2)},  // 0.335 rounds away from zero
        {"3", "3", Decimal(333349, 4), Decimal(33, 2)},
        {"3", "3", Decimal(0, 4), Decimal(0, 2)},
        {"3", "1", Decimal(400000, 4), kOne},
        {"3", "4", Decimal(400000, 4), kOne},
        {"0", "3", Decimal(400000, 4), kOne},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transparencyFactor(c.regime, c.type, c.nonResident), c.f)
            << c.regime << "/" << c.type << " " << c.nonResident;
}

// Traced: 123.45 x 0.80 = 98.76, and 0.02 x 0.80 = 0.016 rounds to 0.02. A negative amount keeps
// its sign.
TEST(DeductionFigures, ResearchWithoutLimitKeepsEightyPercent) {
    const std::pair<double, double> cases[] = {
        {1000.00, 800.00}, {123.45, 98.76}, {0.05, 0.04}, {0.02, 0.02}, {-100.00, -80.00}, {0, 0}};
    for (auto [amount, deductible] : cases) EXPECT_EQ(deductibleWithoutLimit(eur(amount)), eur(deductible)) << amount;
}

// The first case traced: the first line is capped at 15 % of 10,000.00, so 2,000.00 becomes
// 1,500.00. Adding the group's 1,500.00 gives 3,000.00, which the 25 % cap cuts to 2,500.00.
TEST(DeductionLimits, LimitsOfTheLines) {
    struct Case {
        const char* what;
        double T;
        DeductionDigest d;
        Decimal f;
        bool cumulativeCaps;
        int element;  // of the limit array: line element + 1
        double limit;
    };
    const Case cases[] = {
        // Line 3: 15 % for the first line, then 25 % for the group.
        {"15 % then 25 %", 10000, digest({{1, 2000}, {2, 1500}}), kOne, true, 2, 2500},
        {"first line under 15 %", 10000, digest({{1, 1000}, {2, 1000}}), kOne, true, 2, 2000},
        {"group alone", 10000, digest({{2, 3000}}), kOne, true, 2, 2500},
        // Line 7: 50 % once the raising amount passes 10 % of T.
        {"raised to 50 %", 10000, digest({{3, 4000}, {6, 4000}, {7, 1000.01}}), kOne, true, 6, 5000},
        {"10 % exactly keeps 25 %", 10000, digest({{3, 4000}, {6, 4000}, {7, 1000}}), kOne, true, 6, 2500},
        {"D1 part below the cap", 10000, digest({{3, 1000}, {6, 900}}), kOne, true, 6, 1900},
        // Lines 4 and 6 have no limit.
        {"line 4", 10000, digest({{8, 99000}}), kOne, true, 3, 99000},
        {"line 6", 10000, digest({{5, 99000}}), kOne, true, 5, 99000},
        // Line 8: each investment line up to 50 %, their sum capped at
        // 50 % only under the cumulative caps.
        {"lines 50 % each", 10000, digest({{11, 3000}, {12, 3000}}), kOne, false, 7, 6000},
        {"lines 50 % together", 10000, digest({{11, 3000}, {12, 3000}}), kOne, true, 7, 5000},
        {"one line over 50 %", 10000, digest({{13, 7000}}), kOne, false, 7, 5000},
        {"group 60 %", 10000, digest({{17, 8000}}), kOne, true, 7, 6000},
        {"group 90 %", 10000, digest({{17, 9500}, {10, 1000.01}}), kOne, true, 7, 9000},
        {"held apart 50 %", 10000, digest({{18, 8000}}), kOne, true, 7, 5000},
        {"all three parts", 10000, digest({{11, 1000}, {17, 2000}, {18, 500}}), kOne, true, 7, 3500},
        // No tax: nothing may be applied of the limited lines.
        {"no tax, line 3", 0, digest({{1, 100}, {2, 100}}), kOne, true, 2, 0},
        {"no tax, line 8", 0, digest({{11, 100}, {17, 100}}), kOne, true, 7, 0},
    };
    for (const Case& c : cases) {
        // L4 element 1 carries T, the tax that the percentage limits are taken from.
        const LimitArray limits = F_LIMILIQU(lines({{1, c.T}}), c.d, c.f, c.cumulativeCaps);
        EXPECT_EQ(limits[c.element], eur(c.limit)) << c.what;
    }
}

TEST(DeductionLimits, TransparencyScalesTheGeneralResearchAndCanaryGroupsOnly) {
    // A grouping or joint venture with 40 % of non-resident partners.
    const DeductionDigest d = digest({{1, 1000}, {2, 500}, {3, 3000}, {5, 1000}, {6, 2000}, {7, 2000},
                                      {8, 700}, {10, 2000}, {11, 1000}, {17, 20000}});
    const LiquidationLines L4 = lines({{1, 10000}, {5, 600}});
    const LimitArray scaled = F_LIMILIQU(L4, d, kForty, true);
    const LimitArray whole = F_LIMILIQU(L4, d, kOne, true);

    // 1,000.00 for the first line is under its 1,500.00 cap, and adding the group's 500.00 gives
    // 1,500.00.
    EXPECT_EQ(scaled[2], eur(1500)) << "line 3 is not scaled";
    EXPECT_EQ(scaled[3], eur(700)) << "line 4 is not scaled";
    EXPECT_EQ(scaled[4], eur(600)) << "line 5 keeps its request";
    EXPECT_EQ(scaled[5], eur(400)) << "line 6: 1,000.00 x 0.40";
    // 2,000.00 x 0.40 = 800.00 is not above 10 % of T: the rate stays 25 %
    // (whole, 2,000.00 raises it to 50 %); 1,200.00 + 800.00 under 2,500.00.
    EXPECT_EQ(scaled[6], eur(2000));
    EXPECT_EQ(whole[6], eur(5000));
    // Line 8: 1,000.00 unscaled; 20,000.00 x 0.40 = 8,000.00 up to 60 %
    // because 2,000.00 x 0.40 is not above 10 % (whole: 90 %).
    EXPECT_EQ(scaled[7], eur(1000 + 6000));
    EXPECT_EQ(whole[7], eur(1000 + 9000));
}

TEST(DeductionLimits, LinesTwoFiveAndNineKeepTheirRequests) {
    const LimitArray limits = F_LIMILIQU(lines({{1, 10000}, {2, 11}, {5, 55}, {9, 99}}), digest({}), kOne, true);
    EXPECT_EQ(limits[1], eur(11));
    EXPECT_EQ(limits[4], eur(55));
    EXPECT_EQ(limits[8], eur(99));
}

TEST(DeductionApplication, GroupsTakenInTheirOrderAgainstWhatIsLeft) {
    struct Case {
        const char* what;
        LiquidationLines L4;  // opening amount, lines 2-9 as requested
        LimitArray limits;    // element k limits line k + 1
        double e13, e14, e15, e16, e17, e18, total;
    };
    const LimitArray generous = with<8>({{2, 99999}, {3, 99999}, {4, 99999}, {5, 99999}, {6, 99999}, {7, 99999}});
    const Case cases[] = {
        {"everything fits", lines({{1, 10000}, {3, 100}, {4, 200}, {5, 300}, {6, 400}, {7, 500}, {8, 600}}),
         generous, 100, 200, 300, 400, 500, 600, 2100},
        {"each request up to its limit",
         lines({{1, 10000}, {3, 3000}, {7, 4000}}), with<8>({{2, 2500}, {6, 2500}}), 2500, 0, 0, 0, 2500, 0, 5000},
        {"A smaller than element 13",
         lines({{1, 1000}, {3, 1500}, {4, 100}, {5, 100}, {6, 100}, {7, 100}, {8, 100}}), generous,
         1000, 0, 0, 0, 0, 0, 1000},
        {"order 13, 18, 17, 15, 14, 16",
         lines({{1, 3000}, {3, 1000}, {4, 1000}, {5, 1000}, {6, 1000}, {7, 1000}, {8, 1500}}), generous,
         1000, 0, 0, 0, 500, 1500, 3000},
        {"line 15 before 14 and 16",
         lines({{1, 2700}, {3, 500}, {4, 400}, {5, 300}, {6, 200}, {7, 800}, {8, 700}}), generous,
         500, 400, 300, 0, 800, 700, 2700},
        {"lines 2 and 9 go first",
         lines({{1, 5000}, {2, 1000}, {9, 1500}, {3, 4000}}), generous, 2500, 0, 0, 0, 0, 0, 2500},
        {"negative remainder applies nothing",
         lines({{1, 1000}, {2, 1500}, {3, 500}, {8, 500}}), generous, 0, 0, 0, 0, 0, 0, 0},
        {"a negative request never raises the tax",
         lines({{1, 1000}, {3, -400}, {8, 1200}}), generous, 0, 0, 0, 0, 0, 1000, 1000},
    };
    // The case is copied because F_APLIDEDU writes the applied amounts into L4, and the table is
    // const.
    for (Case c : cases) {
        const Amount total = F_APLIDEDU(c.L4, c.limits);
        EXPECT_EQ(c.L4[13], eur(c.e13)) << c.what;
        EXPECT_EQ(c.L4[14], eur(c.e14)) << c.what;
        EXPECT_EQ(c.L4[15], eur(c.e15)) << c.what;
        EXPECT_EQ(c.L4[16], eur(c.e16)) << c.what;
        EXPECT_EQ(c.L4[17], eur(c.e17)) << c.what;
        EXPECT_EQ(c.L4[18], eur(c.e18)) << c.what;
        EXPECT_EQ(total, eur(c.total)) << c.what;
    }
}

// --- the amounts applied per line ---------------------------------------------

struct Spread {
    // Element 1 holds T, and elements 13, 14, 15, 17 and 18 hold what was applied per group.
    LiquidationLines L4;
    DeductionDigest d;
    // The cumulative caps are on unless a test turns them off.
    bool cumulativeCaps = true;
    DeductionRecord D1, D2, D3, D4;
    AppliedPerLine run() const { return F_CALCUDED(L4, d, cumulativeCaps, D1, D2, D3, D4); }
};

TEST(DeductionSpreading, OwnGroupFirstLineThenTheRest) {
    const struct {
        const char* what;
        double applied;  // L4 element 13
        double first, group;
    } cases[] = {
        // T = 10,000.00; D1 1 = 2,000.00, 2 = 3,000.00, 3 = 1,000.00.
        {"applied in full", 2500, 1500, 2500},
        // What L4 applied caps the first line too: 1,500.00 would be more
        // than the 1,000.00 applied to the whole group.
        {"less applied than the first line's cap", 1000, 1000, 1000},
        {"nothing applied", 0, 0, 0},
        // The group's cumulative cap is 35 % of T.
        {"cumulative cap", 9000, 1500, 3500},
    };
    for (const auto& c : cases) {
        Spread s;
        s.L4 = lines({{1, 10000}, {13, c.applied}});
        s.D1 = record({{1, 2000}, {2, 3000}, {3, 1000}});
        const AppliedPerLine a = s.run();
        EXPECT_EQ(a.d1FirstLine, eur(c.first)) << c.what;
        EXPECT_EQ(a.d1OwnGroup, eur(c.group)) << c.what;
    }
}

// D1 counts 2,000 + 0 + 1,000 = 3,000 and D2 counts 800 + 400 = 1,200. d2General reads as the
// running total across both records. At the 50 % cap it is 3,000 + 1,200 = 4,200; with 3,500
// applied, it stops there.
TEST(DeductionSpreading, GeneralGroupOldestFirstAcrossBothSections) {
    const struct {
        const char* what;
        double raising, applied;
        double d1Part, both;
    } cases[] = {
        // T = 10,000.00; D1 9 = 2,000.00, 10 = -500.00 (counts 0), 11 =
        // 1,000.00; D2 1 = 800.00, 51 = 400.00.
        {"25 % cap reached in D1", 0, 9000, 2500, 2500},
        {"raised to 50 %", 1000.01, 9000, 3000, 4200},
        {"cut to what L4 applied", 1000.01, 3500, 3000, 3500},
    };
    for (const auto& c : cases) {
        Spread s;
        s.L4 = lines({{1, 10000}, {17, c.applied}});
        s.d = digest({{7, c.raising}});
        s.D1 = record({{9, 2000}, {10, -500}, {11, 1000}});
        s.D2 = record({{1, 800}, {51, 400}});
        const AppliedPerLine a = s.run();
        EXPECT_EQ(a.d1General, eur(c.d1Part)) << c.what;
        EXPECT_EQ(a.d2General, eur(c.both)) << c.what;
    }
}

TEST(DeductionSpreading, GroupsWithoutLimitLineByLine) {
    Spread s;
    s.L4 = lines({{1, 10000}, {14, 600}, {15, 100}});
    s.D3 = record({{1, 300}, {2, 500}, {3, 50}, {14, 80}, {15, 70}});
    const AppliedPerLine a = s.run();
    EXPECT_EQ(a.d3First[1], eur(300));
    EXPECT_EQ(a.d3First[2], eur(300));
    EXPECT_EQ(a.d3First[3], eur(0));
    EXPECT_EQ(a.d3Second[1], eur(80));
    EXPECT_EQ(a.d3Second[2], eur(20));
}

// In "cut to what L4 applied", 4,000 is applied: the first line takes 3,000 and the second only
// the 1,000 left. In "group against what the lines left", 2,500 - 2,000 leaves 500 for the group.
TEST(DeductionSpreading, CanaryIslandsLinesNeverAddUpToMoreThanApplied) {
    struct Case {
        const char* what;
        bool cumulativeCaps;
        double applied, raising;
        DeductionRecord d4;
        OneBased<Amount, 7> lines;
        double group;
    };
    // The values fill elements 1, 2, … in order; unnamed elements keep the default.
    auto seven = [](std::initializer_list<double> v) {
        OneBased<Amount, 7> l;
        int k = 1;
        for (double x : v) l[k++] = eur(x);
        return l;
    };
    const Case cases[] = {
        // T = 10,000.00 in every case.
        {"each line up to 50 %", false, 99999, 0, record({{1, 6000}, {2, 1000}}), seven({5000, 1000}), 0},
        {"together up to 60 % under the cumulative caps", true, 99999, 0, record({{1, 4000}, {2, 4000}}),
         seven({4000, 2000}), 0},
        {"without the caps each line takes its 50 %", false, 99999, 0, record({{1, 4000}, {2, 4000}}),
         seven({4000, 4000}), 0},
        // 6,000.00 of lines against 4,000.00 applied: the second line only
        // gets what is left.
        {"cut to what L4 applied", true, 4000, 0, record({{1, 3000}, {2, 3000}}), seven({3000, 1000}), 0},
        {"group 7-22 after the lines", true, 9000, 0, record({{1, 1000}, {8, 2000}, {9, 5000}}), seven({1000}), 6000},
        {"group 7-22 raised to 90 %", true, 99999, 1000.01, record({{8, 5000}, {9, 5000}}), seven({}), 9000},
        {"group against what the lines left", true, 2500, 0, record({{1, 2000}, {8, 2000}}), seven({2000}), 500},
    };
    for (const Case& c : cases) {
        Spread s;
        s.cumulativeCaps = c.cumulativeCaps;
        // Element 18 is what L4 applied to the Canary Islands lines, and digest element 10 is the
        // amount that raises the group's rate.
        s.L4 = lines({{1, 10000}, {18, c.applied}});
        s.d = digest({{10, c.raising}});
        s.D4 = c.d4;
        const AppliedPerLine a = s.run();
        EXPECT_EQ(a.d4Lines, c.lines) << c.what;
        EXPECT_EQ(a.d4Group, eur(c.group)) << c.what;
        Amount written = a.d4Group;
        for (Amount line : a.d4Lines) written += line;
        // The lines and the group together never exceed the amount applied in any case.
        EXPECT_LE(written, eur(c.applied)) << c.what;
    }
}

// With T = 0, nothing is spread to any section even though L4 elements 13, 17 and 18 each show 100
// applied.
TEST(DeductionSpreading, NoTaxNoAppliedAmounts) {
    Spread s;
    s.L4 = lines({{1, 0}, {13, 100}, {17, 100}, {18, 100}});
    s.D1 = record({{1, 100}, {2, 100}, {9, 100}});
    s.D4 = record({{1, 100}, {8, 100}});
    const AppliedPerLine a = s.run();
    EXPECT_EQ(a.d1OwnGroup, eur(0));
    EXPECT_EQ(a.d2General, eur(0));
    EXPECT_EQ(a.d4Lines[1], eur(0));
    EXPECT_EQ(a.d4Group, eur(0));
}

}  // namespace
}  // namespace tav::rules
