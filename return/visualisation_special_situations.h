#pragma once
// The visualisation pages of the declarant's special situations offered by
// its flags: the group of companies and the restructuring operations.
#include "core/program.h"
#include "return/return_data.h"

namespace tav {

// Texts "21": the group ("GR"), its entities and the dominant ones.
void VISSO21(Program& p, const ReturnData& d);
// Texts "23": the merger, split-off or exchange of shares ("FU").
void VISSO23(Program& p, const ReturnData& d);

}  // namespace tav
