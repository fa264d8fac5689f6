#include "core/year_columns.h"

#include "runtime/picture.h"

namespace tav {

void showAmount(Program& p, int row, int col, xb::Amount value, std::string_view picture) {
    p.screen().write(row, col, xb::formatNumber(value, xb::Picture(picture)));
}

}  // namespace tav
