#pragma once
#include "core/program.h"

namespace tav {

// Option 8 of the declaration menu: the menu of the return's pages with
// the regime pages marked, and "P " / "E " for the electronic submission
// file (INTDIREC). The pages on screen and on the printer are not part of
// the program yet: their codes are refused for now.
void VISUASOC(Program& p);

}  // namespace tav
