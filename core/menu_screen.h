#pragma once
// The screen of a menu inside a company: the menu background, the company
// line on row 1 and the menu's title centred on row 3.
#include <string_view>

#include "core/program.h"

namespace tav {

void drawCompanyMenuScreen(Program& p, std::string_view title);

}  // namespace tav
