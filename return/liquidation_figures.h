#pragma once
// The figures of the liquidation pages (13, 14) that depend on the regime of
// the return, chosen once for the page writers and the visualisation pages.
#include "runtime/number.h"
#include "return/return_data.h"

namespace tav {

// Page 13: the bases of a cooperative and of a transparent entity, each
// filled only under its regime, and the fixed part of the offset limit,
// which a cooperative declares in a box of its own.
struct Page13RegimeFigures {
    xb::Amount cooperativeBase, extraCooperativeBase;              // "L1" 4, 5: cooperatives
    xb::Amount residentsBase, nonResidentsBase, onePercentBase;    // "L1" 6, 7, 15: transparency
    xb::Amount offsetFixedPart, cooperativeOffsetFixedPart;        // "A6" 7 in one box or the other
};
Page13RegimeFigures page13RegimeFigures(const ReturnData& d);

// Page 14: the tax rate ("L1" 9), 0 for a European grouping whose base is
// all imputed to its members; whether the cooperative boxes are filled.
struct Page14Figures {
    xb::Amount taxRate;
    bool cooperative = false;
};
Page14Figures page14Figures(const ReturnData& d);

// The State's proportion under joint taxation ("TR" 15, kept × 100), as a
// percentage with two decimals.
xb::Amount statePercentageOf(const ReturnData& d);

}  // namespace tav
