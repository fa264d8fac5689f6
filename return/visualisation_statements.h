#pragma once
// The visualisation pages of the return's statements, the current year
// only: the balance sheet (menu code "3 ", pages 3 to 6 of the form), the
// profit and loss account with the distribution of the result ("7 ", pages
// 7, 8 and 19) and the statement of changes in equity ("10", pages 10 and
// 11, the return's version of VISSO10 in core/changes_in_equity_page.h).
//
// A figure that the form has a box for is taken from the same sequence of
// boxes the page writer writes (IMPSO3 to IMPSO8, IMPSO19), so screen and
// file always agree.
#include "core/program.h"
#include "return/return_data.h"

namespace tav {

void VISSO3(Program& p, const ReturnData& d);
void VISSO7(Program& p, const ReturnData& d);
// The return's version of the statement of changes in equity.
void VISSO10(Program& p, const ReturnData& d);

}  // namespace tav
