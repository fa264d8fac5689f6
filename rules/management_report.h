#pragma once
// The figure the management report screen shows beside its first heading:
// the turnover of the year with the change in inventories of finished
// goods, profit and loss items 1 and 2 of the current year.
#include "rules/item_sums.h"
#include "store/one_based.h"
#include "store/workspace.h"

namespace tav::rules {

inline Amount reportTurnover(const OneBased<Amount, 50>& currentYear) { return sumOf(currentYear, 1, 2); }

}  // namespace tav::rules
