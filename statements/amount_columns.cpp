#include "statements/amount_columns.h"

#include <string>

#include "runtime/picture.h"

namespace tav {

void showAmount(Program& p, int row, int col, xb::Amount value, std::string_view picture) {
    p.screen().write(row, col, xb::formatNumber(value, xb::Picture(picture)));
}

}  // namespace tav
