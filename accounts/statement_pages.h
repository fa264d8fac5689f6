#pragma once
// The financial statements of the accounts run, both years side by side:
// the balance sheet (page "1") and the profit and loss account (page "2").
// The statement of changes in equity (page "3") is VISSO10 of
// core/changes_in_equity_page.h, which shows both years when MPAGINA is "3".
//
// Each draws from the current position of the output (the run has set
// MLIN, MOPCION and MMEMLASER) and stops early when the pager answers "SI".
#include "core/program.h"

namespace tav {

void VISCU1(Program& p);
void VISCU2(Program& p);

}  // namespace tav
