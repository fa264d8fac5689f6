#pragma once
// The cooperative results screen (section "CO"): option 5 of the
// other-tax-data menu, and the first step of every liquidation of a
// cooperative, which taxes the two bases it leaves.
#include "core/program.h"

namespace tav {

// Splits the results of the year and the adjustments of the tax base
// between cooperative results and other results, and stores both bases.
// Written when it was edited, and also when accepted as shown if the stored
// results no longer add up to the accounting result of the year or the
// declaration is pending. False when abandoned (nothing written).
bool F_SOCCOOPE(Program& p);

}  // namespace tav
