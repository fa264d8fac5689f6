#pragma once
// The figures of the pages of special regimes that are computed rather
// than read: the Canary Islands reserve and a cooperative's negative tax
// amounts (page 22), fiscal transparency and its members (page 24) and
// joint taxation (page 26). The page writers and the visualisation pages
// take them from here, so a figure has one source whatever shows it.
#include <array>
#include <string>
#include <vector>

#include "return/return_data.h"
#include "rules/return_figures.h"

namespace tav {

// Page 22.
struct Page22Figures {
    // The Canary Islands reserve of the endowments of 2012 to 2016 ("D6"
    // fields 17-21): the endowment, what was invested in earlier years and
    // in this one, and what is left; the form has no box for what is left
    // of the first year.
    struct ReserveLine {
        xb::Amount endowment, investedBefore, investedThisYear, left;
        bool hasLeft = false;
    };
    std::array<ReserveLine, 5> reserve{};
    xb::Amount advancedInvestment, advancedInvestmentThisYear;  // D6 fields 32, 33
    // A cooperative (M_REGTRIBU "4") shows its results ("CO").
    bool cooperative = false;
    // A cooperative with "D5" offsets its negative tax amounts of earlier
    // years ("D5" fields 3-20) under what its liquidation offset ("L1"
    // field 14), and carries the negative tax of the year ("L1" field 22).
    bool offsets = false;
    rules::LimitedList negativeTaxAmounts;
    xb::Amount negativeTaxOfYear;
};
Page22Figures page22Figures(const ReturnData& d);
// The lines of a cooperative's results on page 22, in the order of the
// form: the "CO" field of the cooperative results and of the other
// results (0 where the line has no box in that column).
struct CooperativeLine {
    int cooperative, other;
};
inline constexpr CooperativeLine kCooperativeLines[] = {
    {3, 7},   {4, 8},   {5, 9},   {30, 31}, {0, 10},  {11, 17},
    {12, 18}, {13, 19}, {14, 20}, {15, 0},  {16, 22}, {23, 24},
};

// Page 24: fiscal transparency of economic interest groupings and joint
// ventures.
struct Page24Figures {
    bool european = false;             // M_TIPOTRAN "4"
    xb::Decimal residentCoefficient;   // M_RESITRAN; 0 for a European grouping
    xb::Amount accountingResult;       // A1 field 3
    xb::Amount capitalisationPending;  // A6 field 5 less field 6
    xb::Amount baseBeforeLevelling;    // A6 field 42 less 11 plus 12
    xb::Amount taxBase;                // A6 field 42
    // The base the partners share (A6 field 3, 0 when negative unless the
    // type passes its losses on).
    xb::Amount partnersBase;
    // With a positive base of a type other than "4": the amounts imputed to
    // non-resident partners ("T2" fields 15-18) with their percentages
    // (fields 7-10), the deductions applied in full ("L2" fields 5-11) and
    // the limited ones ("L4" field 9); zeros otherwise.
    bool nonResidentShares = false;
    std::array<xb::Amount, 4> nonResidentAmounts{}, nonResidentPercentages{};
    xb::Amount deductionsInFull, limitedDeductions;
    xb::Amount paymentsOnAccount;   // L5 fields 4 and 23
    xb::Amount entityResult;        // T2 field 19
    xb::Amount distributedProfits;  // T2 field 20
    // The members of "T1" in their order: the row, its coefficient (4
    // decimals, positions 52-59) and its share of the base.
    struct Member {
        std::string row;
        xb::Decimal coefficient;
        xb::Amount share;
    };
    std::vector<Member> members;
};
Page24Figures page24Figures(const ReturnData& d);
// Positions from..from+length-1 (1-based) of a member's row, padded.
std::string memberText(const Page24Figures::Member& m, int from, int length);

// Page 26: the volumes of operations of "TR" (fields 3-5, then the four
// territories and the State, fields 6-10) with the percentages of fields
// 11-15, stored × 100, shown as percentages; and the joint taxation table.
struct Page26Figures {
    xb::Amount firstAmount, secondAmount, volume;
    std::array<xb::Amount, 5> volumes{};
    std::array<xb::Amount, 5> percentages{};  // 60.00 for a stored 6000
    rules::JointTaxation table;
};
Page26Figures page26Figures(const ReturnData& d);
// The rows of the joint taxation table the pages show.
inline constexpr int kJointTaxationRowsShown[] = {1, 2, 3, 4, 7, 9, 10, 11, 12};

}  // namespace tav
