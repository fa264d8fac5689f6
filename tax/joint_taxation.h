#pragma once
// Joint taxation with the foral territories: the volume-of-operations screen
// (option 6 of the other-tax-data menu, section "TR") and the split screen
// that ends the liquidation under joint taxation (section "L6").
#include "core/program.h"

namespace tav {

// The volume of operations by territory; false when abandoned.
bool F_SOCCONJU(Program& p);

// The split among the four other territories of their share of the tax,
// run after "L5" when the company is under joint taxation; false when
// abandoned. Written only after an edit; the company's states are left as
// the liquidation set them.
bool F_LIQCONJU(Program& p);

}  // namespace tav
