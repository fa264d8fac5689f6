#pragma once
// Reading back and showing the figures other screens stored, for the tax
// screens that build on them.
#include <string>
#include <string_view>

#include "core/program.h"
#include "core/section_io.h"
#include "runtime/picture.h"

namespace tav {

// The first record of an amounts section of the selected company, amount k
// at element k; zeros when the section is missing.
inline OneBased<xb::Amount, 70> firstAmounts(Program& p, const std::string& code) {
    const auto run = TableSections(p).amounts(static_cast<int>(p.MNUMERO), code);
    return run.empty() ? OneBased<xb::Amount, 70>() : run.front();
}

// An amount at (row, col) with a picture, in the current colour.
inline void showAmount(Program& p, int row, int col, xb::Amount value, std::string_view picture) {
    p.screen().write(row, col, xb::formatNumber(value, xb::Picture(picture)));
}

}  // namespace tav
