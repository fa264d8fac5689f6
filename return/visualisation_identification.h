#pragma once
// The visualisation pages about the declarant: the cover page of the return
// and the administrators, holdings and shareholders.
#include "core/program.h"
#include "return/return_data.h"

namespace tav {

// Texts " 1": identification, the regime and characteristics marks, the
// average staff, the signatory of the certificate and the representatives,
// in three screenfuls.
void VISSO1(Program& p, const ReturnData& d);
// Texts " 2": the first six administrators, holdings and shareholders, then
// the two percentages of the shareholders' list, in two screenfuls.
void VISSO2(Program& p, const ReturnData& d);

}  // namespace tav
