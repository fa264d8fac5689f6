#pragma once
// What the statement screens add to the year columns of core/: the result
// of the year and the check that it can be stored.
#include "runtime/number.h"
#include "core/program.h"
#include "core/year_columns.h"
#include "rules/item_sums.h"
#include "store/one_based.h"

namespace tav {

// Equity element 10 of the balance sheet is the result of the year: the
// plain sum of the fifty profit and loss lines, incomes and expenses typed
// with their signs.
inline constexpr int kResultOfTheYear = 10;
inline xb::Amount resultOfTheYear(const OneBased<xb::Amount, 50>& lines) { return sumOf(lines, 1, 50); }

// The result of the year is the sum of fifty lines and can grow past what
// the amount fields hold. Called before the balance sheet or the profit
// and loss is written: true when the result and what derives from it fit;
// otherwise the operator is told and nothing may be written. The figures
// stay in the workspace, so a line can be corrected and saved again.
bool resultIsStorable(Program& p);

}  // namespace tav
