// The computed figures of the return pages, case by case. Sections are
// filled by field number, as the form's designs number them, so that a
// figure read from the wrong element shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/return_figures.h"

namespace tav::rules {
namespace {

// c builds amounts from cents, e from whole euros.
Amount c(int64_t cents) { return Amount::fromCents(cents); }
Amount e(int64_t euros) { return Amount::fromWhole(euros); }

// A record whose field n (3-72) holds `value(n)`.
template <typename F>
AmountRecord byField(F value) {
    AmountRecord r;
    // Field n goes to element n − 2, so fields 3 to 72 fill elements 1 to 70.
    for (int field = 3; field <= 72; ++field) r[field - 2] = value(field);
    return r;
}
AmountRecord fields(std::initializer_list<std::pair<int, Amount>> values) {
    AmountRecord r;
    // Same field-to-element offset, setting only the listed fields.
    for (auto [field, amount] : values) r[field - 2] = amount;
    return r;
}

TEST(ReturnFormSequence, ElementsSumsRangesAndEmptyBoxes) {
    OneBased<Amount, 6> a;
    // Element k holds 10k, so each figure shows the elements it came from: "S1-6" is 10 + ... + 60
    // = 210, "Z3" gives three empty boxes, and ";" separates boxes, with the spaces around them
    // ignored.
    for (int k = 1; k <= 6; ++k) a[k] = e(k * 10);
    struct Case {
        std::string_view sequence;
        std::vector<Amount> figures;
    };
    const std::vector<Case> cases = {
        {"1", {e(10)}},
        {"2+3", {e(50)}},
        {"S1-6", {e(210)}},
        {"Z3", {Amount(), Amount(), Amount()}},
        {" 6 ;Z1;  4+5+6 ", {e(60), Amount(), e(150)}},
        {"S2-2; 1+1", {e(20), e(20)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.sequence));
        EXPECT_EQ(figuresInFormOrder(k.sequence, a), k.figures);
    }
    // Element 7 lies beyond the six given and throws std::out_of_range; an unknown letter throws
    // std::invalid_argument.
    EXPECT_THROW(figuresInFormOrder("7", a), std::out_of_range);
    EXPECT_THROW(figuresInFormOrder("X1", a), std::invalid_argument);
}

TEST(ReturnFormSequence, StatementPagesHaveTheBoxesOfTheForm) {
    // Boxes per page as the record design counts them.
    struct Case {
        std::string_view sequence;
        size_t boxes;
        int elements;
    };
    const Case cases[] = {
        {kAssetsPage1, 50, 21},
        {kAssetsPage2, 32, 21},
        {kEquityAndLiabilitiesPage1, 46, 32},
        {kEquityAndLiabilitiesPage2, 27, 32},
        {kProfitAndLossPage1, 52, 50},
        {kProfitAndLossPage2, 37, 50},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.sequence));
        // Every element holds one cent; only the number of boxes each page produces is checked
        // here.
        std::vector<Amount> ones(static_cast<size_t>(k.elements), c(1));
        EXPECT_EQ(figuresInFormOrder(k.sequence, ones.data(), k.elements).size(), k.boxes);
    }
    // The totals the form repeats: total assets closes page 4, total equity
    // and liabilities page 6, the result of the year page 8.
    OneBased<Amount, 21> assets;
    // Element k holds k cents, so the total assets are 1 + ... + 21 = 231 cents, and they must
    // also be the last box of the second assets page.
    for (int k = 1; k <= 21; ++k) assets[k] = c(k);
    EXPECT_EQ(figuresInFormOrder(kAssetsPage2, assets).back(), totalAssets(assets));
    EXPECT_EQ(totalAssets(assets), c(231));
    OneBased<Amount, 50> results;
    // Odd elements hold +k and even ones −k cents, so the signs matter in the result compared with
    // the last box.
    for (int k = 1; k <= 50; ++k) results[k] = c(k % 2 ? k : -k);
    EXPECT_EQ(figuresInFormOrder(kProfitAndLossPage2, results).back(), resultOfTheYear(results));
}

TEST(ReturnLimitInListOrder, EachLineTakesWhatTheLimitLeaves) {
    struct Case {
        const char* what;
        std::vector<int64_t> pending;  // euros
        int64_t limit;
        bool onlyPositive;
        std::vector<int64_t> applied;
        int64_t limitLeft;
    };
    // First case: the limit of 250 covers the 100 of the first line, 150 of the 200 of the second
    // and nothing of the third. A negative limit acts as 0, a negative line takes nothing and
    // keeps its own amount as left, and a 0 line uses none of the limit.
    const std::vector<Case> cases = {
        {"the limit runs out inside the second line", {100, 200, 300}, 250, false, {100, 150, 0}, 0},
        {"a limit above the whole list", {100, 200}, 1000, false, {100, 200}, 700},
        {"a limit below 0 counts as 0", {100}, -50, false, {0}, 0},
        {"a line pending less than nothing takes nothing", {-100, 50}, 30, false, {0, 30}, 0},
        {"an empty line does not use the limit", {0, 40, 10}, 45, false, {0, 40, 5}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<Amount> pending;
        for (int64_t v : k.pending) pending.push_back(e(v));
        const LimitedList list = applyLimitInOrder(pending, e(k.limit), k.onlyPositive);
        ASSERT_EQ(list.lines.size(), pending.size());
        Amount applied, left;
        for (size_t i = 0; i < pending.size(); ++i) {
            EXPECT_EQ(list.lines[i].pending, pending[i]);
            EXPECT_EQ(list.lines[i].applied, e(k.applied[i])) << i;
            // For each line, left is pending less applied, even when pending is negative; the
            // totals must equal the sums over the lines.
            EXPECT_EQ(list.lines[i].left, pending[i] - e(k.applied[i])) << i;
            applied += list.lines[i].applied;
            left += list.lines[i].left;
        }
        EXPECT_EQ(list.total.applied, applied);
        EXPECT_EQ(list.total.left, left);
        EXPECT_EQ(list.limitLeft, e(k.limitLeft));
    }
}

TEST(ReturnLimitInListOrder, ListsOfNegativeAmountsLeaveOutLinesNotPositive) {
    // With onlyPositive, a line not above 0 shows nothing pending or left, so the totals count
    // only the 80: 50 applied and 30 left.
    const LimitedList list = applyLimitInOrder({e(-100), e(0), e(80)}, e(50), true);
    EXPECT_EQ(list.lines[0].pending, Amount());
    EXPECT_EQ(list.lines[0].left, Amount());
    EXPECT_EQ(list.lines[2].applied, e(50));
    EXPECT_EQ(list.lines[2].left, e(30));
    EXPECT_EQ(list.total.pending, e(80));
    EXPECT_EQ(list.total.left, e(30));
}

TEST(ReturnLimitInListOrder, StoredAmountsAppliedGiveWhatIsLeft) {
    // Applied amounts are taken as stored: 60 against 50 pending leaves −10, and the totals are
    // plain sums, 150 − 90 = 60.
    const LimitedList list = storedApplication({e(100), e(50)}, {e(30), e(60)});
    EXPECT_EQ(list.lines[0].left, e(70));
    EXPECT_EQ(list.lines[1].left, e(-10));
    EXPECT_EQ(list.total.pending, e(150));
    EXPECT_EQ(list.total.applied, e(90));
    EXPECT_EQ(list.total.left, e(60));
}

TEST(ReturnDistribution, LinesBelowZeroCountAsZeroAndTheRemainderNeverGoesNegative) {
    OneBased<Amount, 13> dist;
    dist[1] = e(10000), dist[2] = e(-500), dist[3] = e(500);
    dist[4] = e(1000), dist[5] = e(-1), dist[6] = e(500);
    dist[7] = e(2000), dist[11] = e(3000);
    dist[12] = e(99999);  // the computed balance is no line of the page
    Distribution d = distributionOfResult(dist);
    EXPECT_EQ(d.line[2], Amount());
    EXPECT_EQ(d.line[5], Amount());
    EXPECT_EQ(d.toDistribute, e(10500));
    EXPECT_EQ(d.toReserves, e(1500));
    EXPECT_EQ(d.undistributed, e(10500 - 1500 - 2000 - 3000));
    dist[11] = e(20000);
    EXPECT_EQ(distributionOfResult(dist).undistributed, Amount());
}

TEST(ReturnChangesInEquity, CurrentYearIsTheThirdAndFourthRecords) {
    // Cell r + 10 (c - 1): the third record holds columns 1 to 6, the
    // fourth columns 7 to 11.
    const AmountRecord ec3 = byField([](int f) { return c(f - 2); });        // cells 1-60
    const AmountRecord ec4 = byField([](int f) { return c(1000 + f - 2); }); // cells 61-110
    // Each record field holds its own cell number in cents, plus 1,000 in the fourth record. So
    // cell(1, 7), the 61st cell, reads 1,001, and cell(10, 11), the 110th, reads 1,050.
    const ChangesInEquity t = ChangesInEquity::currentYear(ec3, ec4);
    EXPECT_EQ(t.cell(1, 1), c(1));
    EXPECT_EQ(t.cell(10, 6), c(60));
    EXPECT_EQ(t.cell(1, 7), c(1001));
    EXPECT_EQ(t.cell(10, 11), c(1050));
    // Row 3 over eleven columns: 3 + 13 + ... + 53, then 1003 + ... + 1043.
    EXPECT_EQ(t.rowTotal(3), c(3 + 13 + 23 + 33 + 43 + 53 + 1003 + 1013 + 1023 + 1033 + 1043));
    // group(5, 6, 2) adds rows 5 and 6 of column 2, which are cells 15 and 16.
    EXPECT_EQ(t.group(5, 6, 2), c(15 + 16));
    // groupTotal over the same rows is that group summed over all eleven columns.
    EXPECT_EQ(t.groupTotal(1, 10), t.group(1, 10, 1) + t.group(1, 10, 2) + t.group(1, 10, 3) + t.group(1, 10, 4) +
                                       t.group(1, 10, 5) + t.group(1, 10, 6) + t.group(1, 10, 7) +
                                       t.group(1, 10, 8) + t.group(1, 10, 9) + t.group(1, 10, 10) +
                                       t.group(1, 10, 11));
}

// 10,000 + 2,500 − 100 = 12,400; field 3 holds 999 only to show that it is not read.
TEST(ReturnCorrections, ResultBeforeTaxUndoesTheIncomeTaxLine) {
    // "A1" field 4 is the income tax added back, field 24 the tax income
    // taken off.
    EXPECT_EQ(resultBeforeIncomeTax(e(10000), fields({{4, e(2500)}, {24, e(100)}, {3, e(999)}})), e(12400));
}

TEST(ReturnCorrections, IncreasesAndDecreasesTakeEachBoxOfTheFormOnce) {
    // Every field of every section holds a value of its own: field
    // n of section s holds s * 100 + n cents, so any box counted twice,
    // missed or taken from the wrong field changes the total.
    auto section = [](int s) { return byField([s](int f) { return c(s * 100 + f); }); };
    const AmountRecord a1 = section(1), a2 = section(2), a3 = section(3), a4 = section(4), a6 = section(6);
    auto sum = [](int s, std::initializer_list<int> fieldList) {
        int64_t total = 0;
        for (int f : fieldList) total += s * 100 + f;
        return total;
    };
    // Adds fields from to to of section s, skipping those listed in except.
    auto range = [](int s, int from, int to, std::initializer_list<int> except = {}) {
        int64_t total = 0;
        for (int f = from; f <= to; ++f)
            if (std::find(except.begin(), except.end(), f) == except.end()) total += s * 100 + f;
        return total;
    };
    // The fields of the form's totals, as its record design lists them.
    const int64_t increases = range(1, 5, 16) + range(2, 4, 18, {11}) + range(3, 4, 16, {9}) + sum(3, {17, 18}) +
                              sum(6, {17, 20}) + range(4, 4, 18, {10});
    const int64_t decreases = range(1, 25, 36) + range(2, 24, 38, {32, 34, 36}) + range(3, 24, 36, {30, 31}) +
                              sum(3, {37, 38}) + sum(6, {18, 29, 30}) + range(4, 24, 38);
    // Only sections 1, 2, 3, 4 and 6 are passed. Fields such as 11 of section 2 and 9 of section 3
    // fall inside a range, yet they are left out of the increases.
    const Corrections all = correctionsOfTheYear(a1, a2, a3, a4, a6);
    EXPECT_EQ(all.increases, c(increases));
    EXPECT_EQ(all.decreases, c(decreases));
}

TEST(ReturnCorrections, TaxBaseStepsGiveBackTheReservesAndTheOffset) {
    const AmountRecord a6 = fields({{42, e(50000)},
                                    {6, e(1000)}, {32, e(200)}, {44, e(30)},   // capitalisation applied
                                    {27, e(4000)},                             // offset applied
                                    {11, e(300)}, {35, e(20)}, {47, e(1)},     // levelling added back
                                    {12, e(700)}, {36, e(70)}, {48, e(7)}});   // levelling reduction
    // Capitalisation adds fields 6, 32 and 44: 1,000 + 200 + 30 = 1,230. Levelling added back is
    // 300 + 20 + 1 = 321 and its reduction 700 + 70 + 7 = 777. Going back from the base of 50,000,
    // the amount added back comes off and the reduction goes on; before reserves and offset, the
    // 1,230 and the 4,000 go on as well.
    const TaxBaseSteps s = taxBaseSteps(a6);
    EXPECT_EQ(s.taxBase, e(50000));
    EXPECT_EQ(s.capitalisationReserve, e(1230));
    EXPECT_EQ(s.offsetApplied, e(4000));
    EXPECT_EQ(s.levellingAddedBack, e(321));
    EXPECT_EQ(s.levellingReduction, e(777));
    EXPECT_EQ(s.beforeLevelling, e(50000 - 321 + 777));
    EXPECT_EQ(s.beforeReservesAndOffset, e(50000 + 1230 + 4000 - 321 + 777));
}

TEST(ReturnReserves, WhatStaysPendingIsNeverNegative) {
    // Capitalisation reserve: claimed fields 5, 31, 43; applied 6, 32, 44.
    const AmountRecord a6 = fields({{5, e(100)}, {6, e(40)}, {31, e(50)}, {32, e(80)}, {43, e(10)}, {44, e(10)}});
    // Claimed less applied per pair: 100 − 40 leaves 60, 50 − 80 would be −30 and shows 0, and 10
    // − 10 is 0. The pending total of 60 is the sum of the lines as shown, not 160 − 130 = 30.
    const ReserveLines r = reserveLines(a6, adjust::a6::kCapitalisationClaimed, adjust::a6::kCapitalisationApplied);
    EXPECT_EQ(r.pending[1], e(60));
    EXPECT_EQ(r.pending[2], Amount());
    EXPECT_EQ(r.pending[3], Amount());
    EXPECT_EQ(r.claimedTotal, e(160));
    EXPECT_EQ(r.appliedTotal, e(130));
    EXPECT_EQ(r.pendingTotal, e(60));
    // negativePart gives the size of an amount below 0, and 0 for an amount above it.
    EXPECT_EQ(negativePart(e(-5)), e(5));
    EXPECT_EQ(negativePart(e(5)), Amount());
}

TEST(ReturnTransparency, PartnersShareTheBaseAndOnlySomeTypesPassLossesOn) {
    struct Case {
        int64_t opening;
        const char* type;
        int64_t base;
    };
    // A positive base passes whole. Among the types tried, a loss passes to the partners only for
    // "3" and "4", and is 0 for "1" and "5".
    const Case cases[] = {{10000, "1", 10000}, {-10000, "1", 0}, {-10000, "5", 0},
                          {-10000, "3", -10000}, {-10000, "4", -10000}};
    for (const Case& k : cases) EXPECT_EQ(partnersBase(e(k.opening), k.type), e(k.base)) << k.type;
    // Decimal(333333, 4) is 33.3333 %, so 1,000.00 gives 333.333, kept as 333.33.
    EXPECT_EQ(partnerShare(e(1000), xb::Decimal(333333, 4)), c(33333));  // 33.3333 % of 1,000.00
    EXPECT_EQ(partnerShare(c(1), xb::Decimal(500000, 4)), c(1));          // half a cent rounds up
    EXPECT_EQ(partnerShare(e(-1000), xb::Decimal(250000, 4)), e(-250));
}

TEST(ReturnJointTaxation, TheShareIsSplitByThePercentagesAndTheRemainderClosesEveryRow) {
    // Territories at 40 %, 10 %, 0 %, 0 % (stored × 100); the share 10,000.00.
    const AmountRecord tr = fields({{11, e(4000)}, {12, e(1000)}});
    const AmountRecord l5 = fields({{6, e(10000)}, {10, e(100)}, {11, e(20)}, {12, e(3)}, {14, e(9000)},
                                    {18, e(5)}, {22, e(9005)}, {26, e(1)}, {27, e(2)}, {29, e(4)}});
    // Member 1 subtracts 50 (row 2) and adds 7 (row 8); member 2 subtracts 9
    // (row 5, a box the page leaves out).
    const AmountRecord l6 = fields({{4, e(50)}, {9, e(7)}, {17, e(9)}});
    // The percentages 40 and 10 are taken relative to each other: 10,000 × 40 / 50 = 8,000 and
    // 10,000 × 10 / 50 = 2,000, leaving no remainder. Member 1's row 2 is its 50 from the member
    // record, row 7 is 8,000 − 50 = 7,950, and row 12 adds the 7 of row 8.
    const JointTaxation t(tr, l5, l6);
    EXPECT_EQ(t.member(1, 1), e(8000));
    EXPECT_EQ(t.member(2, 1), e(2000));
    EXPECT_EQ(t.member(3, 1), Amount());
    EXPECT_EQ(t.remainder(1), Amount());
    EXPECT_EQ(t.total(1), e(10000));
    EXPECT_EQ(t.member(1, 2), e(50));
    EXPECT_EQ(t.member(1, 7), e(7950));
    EXPECT_EQ(t.member(1, 12), e(7957));
    // Member 2's 9 on row 5 comes off its share: 2,000 − 9 = 1,991.
    EXPECT_EQ(t.member(2, 5), e(9));
    EXPECT_EQ(t.member(2, 7), e(1991));
    // The total column from "L5", the remainder from it less the members.
    EXPECT_EQ(t.total(2), e(100));
    // The total of row 2 is the 100 of field 10 of "L5", and the remainder is 100 less member 1's
    // 50.
    EXPECT_EQ(t.remainder(2), e(50));
    EXPECT_EQ(t.total(5), e(1));
    EXPECT_EQ(t.total(6), e(2));
    EXPECT_EQ(t.total(7), e(9000));
    EXPECT_EQ(t.total(8), e(4));
    EXPECT_EQ(t.total(9), e(5));
    EXPECT_EQ(t.total(12), e(9005));
    // The remainder's result and amount to pay from its own rows.
    EXPECT_EQ(t.remainder(7), t.remainder(1) - t.remainder(2) - t.remainder(3) - t.remainder(4) -
                                  t.remainder(5) - t.remainder(6));
    EXPECT_EQ(t.remainder(12), t.remainder(7) + t.remainder(8) + t.remainder(9) + t.remainder(10) +
                                   t.remainder(11));
    EXPECT_EQ(t.percentage(1), xb::Decimal(40, 0));
    // percentage(5) is 50, the sum of 40 and 10.
    EXPECT_EQ(t.percentage(5), xb::Decimal(50, 0));
}

TEST(ReturnJointTaxation, WithoutPercentagesTheRemainderTakesTheWholeShare) {
    const JointTaxation t(AmountRecord(), fields({{6, e(10000)}}), AmountRecord());
    EXPECT_EQ(t.member(1, 1), Amount());
    // With no percentages, no member takes a share and all 10,000 stays in the remainder.
    EXPECT_EQ(t.remainder(1), e(10000));
}

TEST(ReturnJointTaxation, SharesRoundToCents) {
    // One third each of 100.00: 33.33 three times, a cent left over.
    const AmountRecord tr = fields({{11, e(1)}, {12, e(1)}, {13, e(1)}});
    const JointTaxation t(tr, fields({{6, e(100)}}), AmountRecord());
    // Three equal percentages split 100.00 into 33.33 each, and the cent lost to rounding goes to
    // the remainder.
    EXPECT_EQ(t.member(1, 1), c(3333));
    EXPECT_EQ(t.remainder(1), c(1));
}

TEST(ReturnSettlement, KindOfReturnAndBlocksOfThePaymentDocument) {
    struct Case {
        int64_t result;
        PaymentChoices ba;
        char kind, refundKind, paymentKind;
        int64_t refund, payment;
        bool refundAccount, paymentAccount, nothingDue;
    };
    // The fields are in the order present, cash, renounce, as the trace below reads them; account
    // is present alone.
    const PaymentChoices none{}, account{true, false, false}, cash{true, true, false}, renounce{true, false, true};
    // A negative result is a refund of its size and a positive one a payment. With no choices
    // present the kinds stay blank: the payment of 1,200 is still set, but the refund of 300 is
    // not. A result of 0 marks nothing due.
    const Case cases[] = {
        {-300, renounce, 'R', 'R', ' ', 300, 0, false, false, false},
        {-300, account, 'D', 'D', ' ', 300, 0, true, false, false},
        {-300, none, ' ', ' ', ' ', 0, 0, false, false, false},
        {1200, cash, 'I', ' ', 'H', 0, 1200, false, false, false},
        {1200, account, 'U', ' ', 'U', 0, 1200, false, true, false},
        {1200, none, ' ', ' ', ' ', 0, 1200, false, false, false},
        {0, account, 'N', ' ', ' ', 0, 0, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.result) + " " + std::to_string(k.ba.present) + std::to_string(k.ba.cash) +
                     std::to_string(k.ba.renounce));
        const Settlement s = settlementOf(e(k.result), k.ba);
        EXPECT_EQ(s.kind, k.kind);
        EXPECT_EQ(s.refundKind, k.refundKind);
        EXPECT_EQ(s.paymentKind, k.paymentKind);
        EXPECT_EQ(s.refund, e(k.refund));
        EXPECT_EQ(s.payment, e(k.payment));
        EXPECT_EQ(s.refundAccount, k.refundAccount);
        EXPECT_EQ(s.paymentAccount, k.paymentAccount);
        EXPECT_EQ(s.nothingDue, k.nothingDue);
    }
}

}  // namespace
}  // namespace tav::rules
