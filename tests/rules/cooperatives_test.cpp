// A cooperative's results and bases, and when its screen must be written,
// case by case.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "rules/cooperatives.h"

namespace tav::rules {
namespace {

// Tests write every figure in whole euros, and this helper turns them into amounts.
Amount e(int64_t euros) { return Amount::fromWhole(euros); }

using Elements = std::vector<std::pair<int, int64_t>>;  // element, euros
// Sets each listed element in order, so a repeated element keeps its last value; elements not
// listed keep what a default-constructed CooperativeLines holds.
CooperativeLines lines(const Elements& elements) {
    CooperativeLines a;
    for (auto [k, euros] : elements) a[k] = e(euros);
    return a;
}

// Traced for the first case: 30,000 - 22,000 gives a cooperative result of 8,000, and the other
// result takes the rest, 10,000 - 8,000 = 2,000. The difference is that 2,000 less the other
// columns' own 5,000 - 1,000, so 2,000 - 4,000 = -2,000. In the third case 1,000 - 500 = 500 is
// left, and 500 - 100 = 400 replaces the stored 7,777.
TEST(CooperativeResults, TheOtherResultsTakeWhatTheAccountingResultDiffers) {
    struct Case {
        const char* what;
        Elements elements;
        int64_t accounting;
        int64_t cooperative, difference, other;
    };
    // With no elements entered, a loss of -3,000 has a cooperative result of 0. The other result
    // and the difference both take the whole -3,000.
    const std::vector<Case> cases = {
        {"income 30,000 less 22,000 and 5,000 less 1,000 against a result of 10,000",
         {{1, 30000}, {2, 22000}, {5, 5000}, {6, 1000}}, 10000, 8000, -2000, 2000},
        {"every deduction of both columns", {{1, 1000}, {2, 100}, {3, 200}, {28, 300}, {5, 900}, {6, 10}, {7, 20}, {29, 30}},
         1240, 400, 0, 840},
        {"a stored difference is replaced, not added to",
         {{1, 500}, {5, 100}, {8, 7777}, {15, 9999}}, 1000, 500, 400, 500},
        {"a loss of the year with no results entered", {}, -3000, 0, -3000, -3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CooperativeLines a = lines(c.elements);
        // Only the results step runs here, so the checks cover the results and the difference and
        // nothing else.
        recomputeCooperative(a, e(c.accounting), CooperativeStep::Results);
        EXPECT_EQ(a[coop::kCooperativeResults.result], e(c.cooperative));
        EXPECT_EQ(a[coop::kResultDifference], e(c.difference));
        EXPECT_EQ(a[coop::kOtherResults.result], e(c.other));
        // This holds in every case because the other result is derived as the accounting result
        // minus the cooperative result.
        EXPECT_EQ(a[coop::kCooperativeResults.result] + a[coop::kOtherResults.result], e(c.accounting))
            << "the two results always add up to the accounting result";
    }
}

// Element 1 = 5,000 against an accounting result of 6,000 gives 9 = 5,000, 15 = 1,000 and 8 =
// 1,000 - 0. The other parts are each tax-base total less its cooperative share: 16 = 23 - 10 =
// 500, 17 = 24 - 11 = 500, 18 = 25 - 12 = 500 and 20 = 27 - 14 = 50.
TEST(CooperativeResults, EachStepRecomputesOnlyItsOwnFigures) {
    // Totals 23 to 27 as the tax base screen wrote them; stale parts and
    // results as an earlier save left them.
    const Elements stored = {{23, 2000}, {24, 800}, {25, 600}, {26, 50}, {27, 90},
                             {10, 1500}, {11, 300}, {12, 100}, {14, 40},
                             {16, 1}, {17, 2}, {18, 3}, {20, 4},
                             {1, 5000}, {9, 1}, {15, 2}};
    // The validated element is only used by the OtherPart step, which recomputes just the part
    // tied to it. The results step passes 0.
    struct Case {
        const char* what;
        CooperativeStep step;
        int validated;
        std::vector<std::pair<int, int64_t>> expected;  // element, euros
    };
    // In the OtherPart cases the stale 9 = 1 and 15 = 2 survive, which shows that the results are
    // not recomputed. With element 14 only 20 moves, and 16 keeps its stale 1.
    const std::vector<Case> cases = {
        {"everything: results and every other part", CooperativeStep::Everything, 0,
         {{9, 5000}, {8, 1000}, {15, 1000}, {16, 500}, {17, 500}, {18, 500}, {20, 50}}},
        {"the results only", CooperativeStep::Results, 0,
         {{9, 5000}, {8, 1000}, {15, 1000}, {16, 1}, {17, 2}, {18, 3}, {20, 4}}},
        {"element 10, the increases outside the cooperative share: 2,000 - 1,500", CooperativeStep::OtherPart, 10,
         {{9, 1}, {15, 2}, {16, 500}, {17, 2}, {18, 3}, {20, 4}}},
        {"element 14, the limited corrections outside the cooperative share", CooperativeStep::OtherPart, 14,
         {{16, 1}, {20, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CooperativeLines a = lines(stored);
        // Every case starts from a fresh copy of the same stored elements with an accounting
        // result of 6,000, so the cases do not affect one another.
        recomputeCooperative(a, e(6000), c.step, c.validated);
        for (auto [k, euros] : c.expected) EXPECT_EQ(a[k], e(euros)) << "element " << k;
        // The bases follow whatever the step left.
        EXPECT_EQ(a[coop::kCooperativeBase], a[9] + a[10] - a[11] - a[12] + a[13] + a[14]);
        // Element 19 has no place in the other base, and element 13 goes to the cooperative base
        // only.
        EXPECT_EQ(a[coop::kOtherBase], a[15] + a[16] - a[17] - a[18] + a[20]);
    }
}

// The second case traced: 10,000 + 1,000 - 400 - 5,000 + 100 = 5,700 for the cooperative base, and
// 4,000 + 200 - 50 - 2,000 + 30 = 2,180 for the other base.
TEST(CooperativeBases, EachResultWithItsPartOfTheAdjustments) {
    struct Case {
        const char* what;
        Elements elements;
        int64_t cooperative, other;
    };
    const std::vector<Case> cases = {
        {"the other corrections go to the cooperative base only",
         {{9, 10000}, {13, 700}, {15, 4000}}, 10700, 4000},
        {"increases added, decreases and the reserve fund taken off",
         {{9, 10000}, {10, 1000}, {11, 400}, {12, 5000}, {14, 100},
          {15, 4000}, {16, 200}, {17, 50}, {18, 2000}, {20, 30}},
         5700, 2180},
        {"negative bases are kept", {{9, -8000}, {15, -1000}, {17, 500}}, -8000, -1500},
        {"element 19 is not used", {{9, 100}, {15, 100}, {19, 999}}, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bases are read straight from the elements, with no recompute step beforehand.
        const CooperativeLines a = lines(c.elements);
        EXPECT_EQ(cooperativeBase(a), e(c.cooperative));
        EXPECT_EQ(otherBase(a), e(c.other));
    }
}

// Opening replaces the stored 99 in element 13 with the tax-base total of 350 in element 26. It
// sets the other increases to 1,000 - 400 = 600 from elements 23 and 10.
TEST(CooperativeBases, OpeningTakesTheOtherCorrectionsWhole) {
    CooperativeLines a = lines({{26, 350}, {13, 99}, {23, 1000}, {10, 400}, {1, 2000}});
    openCooperative(a, e(2000));
    EXPECT_EQ(a[coop::kOtherCorrectionsPart], e(350));
    EXPECT_EQ(a[coop::kIncreases.other], e(600));
    // 2,000 is the cooperative result taken from element 1, and the 400 and 350 are the increases
    // and corrections that stay with it.
    EXPECT_EQ(a[coop::kCooperativeBase], e(2000 + 400 + 350));
    // The other result is 2,000 - 2,000 = 0, so only the 600 of increases is left.
    EXPECT_EQ(a[coop::kOtherBase], e(600));
}

// In these cases a write is due when 9 + 15 no longer equals the accounting result, or when the
// status is two blanks. A status of "L ", "- " or "+ " with matching results needs no write.
TEST(CooperativeWriteDue, WhenTheStoredResultsAreStaleOrTheDeclarationPending) {
    struct Case {
        const char* what;
        int64_t cooperative, other, accounting;
        const char* estado;
        bool due;
    };
    const std::vector<Case> cases = {
        {"results adding up, declaration liquidated", 8000, 2000, 10000, "L ", false},
        {"results adding up, declaration finished", 8000, 2000, 10000, "- ", false},
        {"results adding up, declaration printed", 8000, 2000, 10000, "+ ", false},
        {"results adding up, declaration pending", 8000, 2000, 10000, "  ", true},
        {"the accounting result changed since", 8000, 2000, 12000, "L ", true},
        {"nothing stored yet for a result of 0", 0, 0, 0, "+ ", false},
        {"nothing stored yet for a profit", 0, 0, 500, "+ ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the two results are stored; no other element bears on the decision in these cases.
        const CooperativeLines stored = lines({{9, c.cooperative}, {15, c.other}});
        EXPECT_EQ(cooperativeWriteDue(stored, e(c.accounting), c.estado), c.due);
    }
}

// Cent amounts, used where rounding to the cent is under test.
Amount c(int64_t cents) { return Amount::fromCents(cents); }

// In every case the other base is taxed at 25 % whatever rate is passed. For example, 10,000.00 x
// 30 % + (-2,000.00) x 25 % = 3,000.00 - 500.00 = 2,500.00.
TEST(CooperativeGrossTax, EachBaseAtItsRateRoundedOnce) {
    struct Case {
        const char* what;
        int64_t cooperativeBase;  // cents
        int rate;
        int64_t otherBase;  // cents
        int64_t tax;        // cents
    };
    const std::vector<Case> cases = {
        {"10,000.00 at 20 % and other results of 4,000.00 at 25 %", 10000'00, 20, 4000'00, 3000'00},
        {"a negative cooperative base keeps a negative tax", -5000'00, 20, 0, -1000'00},
        {"a loss of the other results lowers it", 10000'00, 30, -2000'00, 2500'00},
        // 0.025 + 0.025 = 0.05; each rounded apart would give 0.06.
        {"rounded once, not term by term", 10, 25, 10, 5},
        {"0.0025 + 0.0025 = 0.005 rounds away from zero", 1, 25, 1, 1},
        {"and so does a negative half cent", -1, 25, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The rate is a whole percentage with no decimals.
        EXPECT_EQ(cooperativeGrossTax(c(k.cooperativeBase), xb::Decimal(k.rate, 0), c(k.otherBase)), c(k.tax));
    }
}

// Traced for "the first two pairs not below 0": 3,000 - 4,000 is floored at 0, which leaves
// nothing to offset. In "a request above what is pending", the request of 2,000 is cut to the
// pending 1,500, requestCut is set, and 3,000 - 1,500 = 1,500.
TEST(CooperativeGrossTax, AdjustmentsAndTheOffsetOfNegativeTaxAmounts) {
    struct Case {
        const char* what;
        int64_t gross;
        CooperativeTaxAdjustments in;  // whole euros, scaled below
        int64_t request, offset, adjusted;
        bool cut;
    };
    // The arguments are the offset request, the amount pending and three pairs. As the
    // expectations show, the first amount of each pair is added and the second taken off.
    auto adj = [](int64_t req, int64_t pend, int64_t i1, int64_t d1, int64_t i2, int64_t d2, int64_t i3, int64_t d3) {
        return CooperativeTaxAdjustments{e(req), e(pend), e(i1), e(d1), e(i2), e(d2), e(i3), e(d3)};
    };
    const std::vector<Case> cases = {
        {"no adjustments", 3000, adj(0, 0, 0, 0, 0, 0, 0, 0), 0, 0, 3000, false},
        {"offset as requested", 3000, adj(1000, 5000, 0, 0, 0, 0, 0, 0), 1000, 1000, 2000, false},
        {"offset up to the tax", 3000, adj(5000, 5000, 0, 0, 0, 0, 0, 0), 5000, 3000, 0, false},
        {"a request above what is pending is cut", 3000, adj(2000, 1500, 0, 0, 0, 0, 0, 0), 1500, 1500, 1500, true},
        {"the first two pairs before the offset", 3000, adj(5000, 5000, 500, 200, 100, 400, 0, 0), 5000, 3000, 0,
         false},
        {"the first two pairs not below 0", 3000, adj(1000, 5000, 0, 4000, 0, 0, 0, 0), 1000, 0, 0, false},
        {"the third pair after everything", 3000, adj(3000, 5000, 0, 0, 0, 0, 700, 200), 3000, 3000, 500, false},
        {"a negative gross tax: no pairs, no offset, the third pair", -1000,
         adj(2000, 5000, 900, 0, 900, 0, 300, 100), 2000, 0, -800, false},
        {"a negative request offsets nothing", 3000, adj(-100, 5000, 0, 0, 0, 0, 0, 0), -100, 0, 3000, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A negative gross tax skips the first two pairs and the offset, but still takes the third
        // pair: -1,000 + 300 - 100 = -800.
        const CooperativeTax t = adjustCooperativeTax(e(k.gross), k.in);
        EXPECT_EQ(t.offsetRequested, e(k.request));
        EXPECT_EQ(t.offsetApplied, e(k.offset));
        EXPECT_EQ(t.adjusted, e(k.adjusted));
        // The flag is set only when the request had to be lowered to what was pending.
        EXPECT_EQ(t.requestCut, k.cut);
    }
}

}  // namespace
}  // namespace tav::rules
