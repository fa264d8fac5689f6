#pragma once
// The visualisation pages of the tax computation: from the accounting
// result through the corrections to the tax base (pages 12 and 13), and the
// liquidation down to the amount to pay or refund (pages 14 and 14 bis).
#include "core/program.h"
#include "return/return_data.h"

namespace tav {

// Texts "12": pages 12 and 13 in six screenfuls, then VISSO14 unless the
// operator ended the page with End.
void VISSO12(Program& p, const ReturnData& d);
// Texts "14": pages 14 and 14 bis in five screenfuls.
void VISSO14(Program& p, const ReturnData& d);

}  // namespace tav
