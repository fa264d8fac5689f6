#pragma once
// Limits of the deductions on the tax of 2017, in percent of the tax left
// after the deductions applied in full (T). Each limit is a parameter of the
// year, named for the group of deductions it belongs to.
#include "runtime/number.h"

namespace tav::rules {

using xb::Decimal;

inline Decimal percent(int whole) { return Decimal(whole, 0); }

// Deductions with their own limit (first screen of "D1"): the first line
// alone up to 15 %, the whole group up to 25 %; the amounts applied per
// line stop at 35 %.
inline const Decimal kOwnGroupFirstLineLimit = percent(15);
inline const Decimal kOwnGroupLimit = percent(25);
inline const Decimal kOwnGroupLineCap = percent(35);

// Deductions to encourage certain activities (LIS, Title VI, Chapter IV):
// 25 %, raised to 50 % when the research and innovation deductions of the
// period exceed 10 % of the tax.
inline const Decimal kGeneralLimit = percent(25);
inline const Decimal kGeneralRaisedLimit = percent(50);
inline const Decimal kRaisingThreshold = percent(10);

// Research and innovation deductions applied without limit (art. 39.2
// LIS) are taken with a discount of 20 %.
inline const Decimal kDiscountWithoutLimit = percent(20);

// Canary Islands (Ley 20/1991): each investment line up to 50 % (together
// up to 50 % as well when the cumulative caps apply); the group of the
// Chapter IV deductions raised for the islands up to 60 %, or 90 % when the
// research and innovation deductions exceed 10 % of the tax; what is held
// apart up to a separate 50 %.
inline const Decimal kCanaryLineLimit = percent(50);
inline const Decimal kCanaryGroupLimit = percent(60);
inline const Decimal kCanaryRaisedGroupLimit = percent(90);
inline const Decimal kCanarySeparateLimit = percent(50);

}  // namespace tav::rules
