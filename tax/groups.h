#pragma once
// The group data ("GR") and the restructuring data ("FU") of the declarant,
// which follow the holdings lists of option 1 of the other-tax-data menu
// when the company has those situations.
#include "core/program.h"

namespace tav {

// Each false when abandoned; the section is written only after an edit.
bool F_SOCGRUPO(Program& p);
bool F_SOCFUSIO(Program& p);

}  // namespace tav
