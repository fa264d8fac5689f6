#pragma once
// The visualisation pages of the offsets and deductions:
//   VISSO15  negative tax bases, bonuses, double taxation and donations
//            (the form's pages 15 and 16, "D5", "A6", "D7", "D8");
//   VISSO16  international double taxation, the deductions with their own
//            limit and those of the Canary Islands (pages 16 and 16 bis,
//            "D3", "D1", "D4");
//   VISSO17  the general group of chapter IV, research at 80 %, internal
//            double taxation and the levelling reserve (pages 17, 18 and
//            18 bis, "D1", "D2", "D3", "L4", "A6", A_DIST1, A_DIST2).
// Each list under a limit shows, line by line, the amount pending, the
// amount applied and the amount left, as the page writers compute them.
#include "core/program.h"
#include "return/return_data.h"

namespace tav {

void VISSO15(Program& p, const ReturnData& d);
void VISSO16(Program& p, const ReturnData& d);
void VISSO17(Program& p, const ReturnData& d);

}  // namespace tav
