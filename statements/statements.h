#pragma once
// The accounting statements: options 2, 3 and 4 of the declaration menu.
#include "shell/program.h"

namespace tav {

void ENTRABAL(Program& p);  // balance sheet
void ENTRAPER(Program& p);  // profit and loss and the distribution of the result
void ENTRACAM(Program& p);  // statement of changes in equity

}  // namespace tav
