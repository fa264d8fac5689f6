#pragma once
// The figures of the return pages that are computed rather than read: the
// totals the form asks for, the amounts applied under a limit, the
// distribution of the result, the statement of changes in equity, the
// transparency and joint taxation tables, the kind of return and the
// payment and refund blocks. The pages of the submission file and the
// pages shown on screen or printed call these same functions, so a figure
// has one source whatever shows it.
//
// Records of the amounts table are taken as element arrays (element k is
// field k + 2 of the record); the comments give the element numbers.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/number.h"
#include "store/adjustment_sections.h"
#include "store/one_based.h"

namespace tav::rules {

using xb::Amount;
using xb::Decimal;

using AmountRecord = OneBased<Amount, 70>;

// --- small figures ------------------------------------------------------

// Elements `from` to `to` of an array added up.
template <int N>
Amount sumOf(const OneBased<Amount, N>& a, int from, int to) {
    Amount total;
    for (int k = from; k <= to; ++k) total += a[k];
    return total;
}

// What is left of `claimed` after `applied`: their difference when the
// applied amount is below the claimed one, 0 otherwise.
Amount stillPending(Amount claimed, Amount applied);

// A negative amount turned into what it leaves to offset: -amount when it
// is below 0, else 0 (a negative tax base, a negative tax).
Amount negativePart(Amount amount);

// --- the statements -----------------------------------------------------

// Total assets (A_ACTI1 1-21), total equity and liabilities (A_PASI1
// 1-32), the result of the year (A_RESU1 1-50): the figures the form
// repeats, and what the balance sheet must agree on.
Amount totalAssets(const OneBased<Amount, 21>& assets);
Amount totalEquityAndLiabilities(const OneBased<Amount, 32>& equityAndLiabilities);
Amount resultOfTheYear(const OneBased<Amount, 50>& profitAndLoss);

// The statement pages of the form (balance sheet, profit and loss) list
// their boxes as a sequence over one workspace array, written the way the
// form's design gives it: items separated by ";", each an element ("7"), a
// sum of elements ("4+5+6"), a sum of a range ("S1-10", every element
// rounded to cents) or a run of empty boxes ("Z3", three zero amounts).
// The figures come out in that order, one amount per box.
std::vector<Amount> figuresInFormOrder(std::string_view sequence, const Amount* elements, int count);
template <int N>
std::vector<Amount> figuresInFormOrder(std::string_view sequence, const OneBased<Amount, N>& a) {
    return figuresInFormOrder(sequence, &a[1], N);
}

// The sequences of the statement pages.
inline constexpr std::string_view kAssetsPage1 =  // A_ACTI1, page 3
    "S1-10; 1+2; Z3; 1; Z4; 2; 3; Z3; 4; Z2; 5+6; 5; Z5; 6; 7+8; 7; Z5; 8; 9; 10; S11-21; Z1; 11; Z11";
inline constexpr std::string_view kAssetsPage2 =  // A_ACTI1, page 4
    "12+13+14+15; 12+13; 12; 13; Z5; 14; 15; 16+17; 16; Z5; 17; 18+19; 18; Z5; 19; 20; 21; Z2; S1-21";
inline constexpr std::string_view kEquityAndLiabilitiesPage1 =  // A_PASI1, page 5
    "S1-13; S1-11; 1+2; 1; 2; 3; 4+5+6; Z1; 6; Z1; 4; 5; 7; 8; Z2; 9; 10; 11; Z7; 12; 13; S14-22; 14; Z4; "
    "15+16+17; Z1; 15; 16; Z2; 17; 18; 19; 20; 21; 22";
inline constexpr std::string_view kEquityAndLiabilitiesPage2 =  // A_PASI1, page 6
    "S23-32; Z1; 23; Z2; 24+25+26; Z1; 24; 25; Z2; 26; 27; 28+29+30; 28+29; 28; 29; Z6; 30; 31; 32; S1-32";
inline constexpr std::string_view kProfitAndLossPage1 =  // A_RESU1, page 7
    "1; Z7; 2; 3; S4-9; 4+5; 4; 5; 6+7; 6; 7; 8; 9; 10+11+12; 10+11; 10; 11; 12; S13-19; 13; 14; 15; 16; 17; "
    "18; 19; 20; Z5; 21; 22; 23; S24-27; 24+25; 24; 25; 26+27; 26; 27; Z2; 28; S1-28";
inline constexpr std::string_view kProfitAndLossPage2 =  // A_RESU1, page 8
    "S29-33; 29+30; 29; 30; 31+32; 31; 32; 33; 34+35+36; 34; 35; 36; 37; Z2; 38; S39-46; S39-42; 39; 40; 41; "
    "42; S43-46; 43; 44; 45; 46; 47+48+49; 47; 48; 49; S29-49; S1-49; 50; S1-50; Z1; S1-50";

// The distribution of the result (A_DIST1), every line below 0 taken as 0.
struct Distribution {
    OneBased<Amount, 11> line;  // lines 1 to 11, none below 0
    Amount toDistribute;        // lines 1 to 3
    Amount toReserves;          // lines 4 to 6
    Amount undistributed;       // to distribute less lines 4 to 11, not below 0
};
Distribution distributionOfResult(const OneBased<Amount, 13>& dist);

// One year of the statement of changes in equity: ten rows by eleven
// columns, cell r + 10 × (c − 1). The return shows the current year, held in
// the third and fourth "EC" records (elements 1-60 and 1-50).
class ChangesInEquity {
public:
    static constexpr int kRows = 10;
    static constexpr int kColumns = 11;
    using Cells = OneBased<Amount, kRows * kColumns>;

    explicit ChangesInEquity(const Cells& cells) : cells_(cells) {}
    static ChangesInEquity currentYear(const AmountRecord& ec3, const AmountRecord& ec4);

    Amount cell(int row, int column) const { return cells_[row + kRows * (column - 1)]; }
    // Row `row` over all eleven columns.
    Amount rowTotal(int row) const;
    // Column `column` over rows `fromRow` to `toRow`.
    Amount group(int fromRow, int toRow, int column) const;
    // The row totals of rows `fromRow` to `toRow`.
    Amount groupTotal(int fromRow, int toRow) const;

private:
    Cells cells_;
};

// --- the corrections to the accounting result ---------------------------

// The result before the income tax on profits: the accounting result of
// the year with the income-tax line of "A1" (increase element 2, decrease
// element 22) undone.
Amount resultBeforeIncomeTax(Amount accountingResult, const AmountRecord& a1);

// All increases and all decreases of the corrections of the year, as the
// form totals them: "A1" to "A4" and the lines of "A6" outside the base
// (each amount once; the income-tax line of "A1" and the lines the form
// shows apart are left out).
struct Corrections {
    Amount increases;
    Amount decreases;
};
Corrections correctionsOfTheYear(const AmountRecord& a1, const AmountRecord& a2, const AmountRecord& a3,
                                 const AmountRecord& a4, const AmountRecord& a6);

// The tax base of "A6" taken apart, from the base before the reserves and
// the offset down to the tax base.
struct TaxBaseSteps {
    Amount beforeReservesAndOffset;  // the base with the reserves and the offset given back
    Amount capitalisationReserve;    // applied, three lines
    Amount offsetApplied;            // negative bases of earlier years
    Amount beforeLevelling;          // the tax base with the levelling reserve given back
    Amount levellingAddedBack;       // three lines
    Amount levellingReduction;       // three lines
    Amount taxBase;
};
TaxBaseSteps taxBaseSteps(const AmountRecord& a6);

// One of the reserves of "A6" (capitalisation or levelling): three lines
// of an amount claimed and the amount applied, with what stays pending.
struct ReserveLines {
    OneBased<Amount, 3> claimed, applied, pending;
    Amount claimedTotal, appliedTotal, pendingTotal;
};
ReserveLines reserveLines(const AmountRecord& a6, const adjust::Three& claimed, const adjust::Three& applied);

// --- a limit applied in list order ---------------------------------------
// A list of amounts pending from earlier years takes a limit in list order:
// each line takes its whole pending amount while the limit lasts, the line
// that exhausts it takes the rest, later lines take 0; what is left is
// pending less applied. A limit below 0 counts as 0, and a line pending 0
// or less takes nothing. With `onlyPositive` such a line is left out
// altogether (pending, applied and left all 0), as the lists of negative
// amounts pending show it.
struct LimitedLine {
    Amount pending, applied, left;
};
struct LimitedList {
    std::vector<LimitedLine> lines;
    LimitedLine total;
    Amount limitLeft;  // what a list that carries the limit on may still take
};
LimitedList applyLimitInOrder(const std::vector<Amount>& pending, Amount limit, bool onlyPositive = false);
// A list whose amounts applied were stored line by line when the tax was
// liquidated: each line pending, applied and their difference.
LimitedList storedApplication(const std::vector<Amount>& pending, const std::vector<Amount>& applied);

// --- the Canary Islands reserve ----------------------------------------------

// What is left of a reserve line: the reserve less its two uses.
Amount canaryReserveLeft(Amount reserve, Amount used, Amount invested);

// --- fiscal transparency --------------------------------------------------

// The base the partners of a transparent entity share: the result of "A6"
// as it opens (element 1), 0 when it is negative unless the entity passes
// its losses on (types "3" and "4").
Amount partnersBase(Amount openingResult, std::string_view transparencyType);
// A partner's share of that base: base × coefficient / 100, to cents.
Amount partnerShare(Amount base, Decimal coefficient);

// --- joint taxation (F_GRUPO11) ---------------------------------------------
// The share of the tax due to the other territories split among them: three
// member columns, the remainder and the total, twelve rows each:
//   1 share of the tax        2-4 three subtractions     5, 6 two more
//   7 result (1 less 2-6)     8-11 four additions        12 to pay (7 plus 8-11)
// Built from "TR" (the territories' percentages, elements 9-12 stored × 100),
// "L5" (the total column) and "L6" (the members' subtractions and additions).
class JointTaxation {
public:
    static constexpr int kCells = 65;
    static constexpr int kRows = 12;

    JointTaxation(const AmountRecord& tr, const AmountRecord& l5, const AmountRecord& l6);

    // Cell k (1-65) of the work table: members at 1-12, 13-24, 25-36, the
    // remainder at 37-48, the total at 49-60, percentages at 61-65.
    Amount cell(int k) const { return cells_[k]; }
    Amount member(int member, int row) const { return cells_[12 * (member - 1) + row]; }
    Amount remainder(int row) const { return cells_[36 + row]; }
    Amount total(int row) const { return cells_[48 + row]; }
    Decimal percentage(int member) const { return percentages_[member]; }

private:
    OneBased<Amount, kCells> cells_;
    OneBased<Decimal, 5> percentages_;  // cells 61-65: four territories and their sum
};

// --- kind of return and payment ---------------------------------------------

// The payment choices of section "BA".
struct PaymentChoices {
    bool present = false;   // the section exists
    bool cash = false;      // payment in cash
    bool renounce = false;  // the refund renounced
};

// How the result of the return (L5 element 19) is settled.
struct Settlement {
    char kind = ' ';        // the kind of return of the first page: R D I U N or blank
    char refundKind = ' ';  // "R" renounced, "D" to the account, blank
    Amount refund;          // the refund asked for (positive)
    bool refundAccount = false;  // the account goes with the refund
    char paymentKind = ' ';  // "H" in cash, "U" from the account, blank
    Amount payment;          // the amount to pay
    bool paymentAccount = false;  // the account goes with the payment
    bool nothingDue = false;      // a result of 0
};
Settlement settlementOf(Amount result, const PaymentChoices& choices);

}  // namespace tav::rules
