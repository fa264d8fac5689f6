#pragma once
// What the screens of the accounts data share.
#include <string_view>

#include "core/program.h"

namespace tav {

// The title band of an accounts screen: row 3 filled with the shade and
// `title` centred on it.
void accountsTitle(Program& p, std::string_view title);
// Blanks the body rows `top` to 21 (columns 1-78).
void clearBody(Program& p, int top);
// Writes an amount that is blank when zero, as subtotals show.
void showFigure(Program& p, int row, int col, xb::Amount value);

}  // namespace tav
