/*
 * Drawing helpers shared by the accounts screens: the shaded title band on row 3, blanking the
 * body rows, and amounts left blank when zero.
 */
#include "accounts/accounts_screens.h"

#include "runtime/cp850.h"
#include "runtime/text.h"
#include "core/screen_kit.h"
#include "core/year_columns.h"

namespace tav {

using namespace xb::literals;

void accountsTitle(Program& p, std::string_view title) {
    p.titleColour();
    p.screen().write(3, 1, xb::replicate("░"_cpv, 78));
    F_CENTRA(p, 3, 1, 78, title);
}

void clearBody(Program& p, int top) {
    p.normalColour();
    p.screen().scroll(top, 1, 21, 78, 0);
}

void showFigure(Program& p, int row, int col, xb::Amount value) {
    // A zero writes spaces as wide as kStatementPicture, so it covers any figure shown there
    // before.
    if (value.isZero())
        p.screen().write(row, col, xb::spaces(static_cast<int>(kStatementPicture.size())));
    else
        showAmount(p, row, col, value);
}

}  // namespace tav
