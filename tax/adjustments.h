#pragma once
// Adjustments to the accounting result: the chain that turns the result of
// the profit and loss account into the tax base, run by option 8 of the
// other-tax-data menu before the liquidation. Four screens of increases
// and decreases ("A1" to "A4"), then the tax base screen ("A6") with the
// adjustments that depend on the base itself. Every screen is written when
// it is accepted, edited or not; abandoning one ends the chain, and the
// screens accepted before it stay written.
#include "core/program.h"
#include "runtime/number.h"

namespace tav {

// The running totals of one run of the chain, from 0 at its start.
struct AdjustmentChain {
    xb::Amount M_DIFER1;   // increases of the screens accepted so far
    xb::Amount M_DIFER2;   // their decreases
    xb::Amount M_DIFER3;   // the result they leave
    xb::Amount M_POSISOC;  // a cooperative's income-tax increase ("A1" line 2)
    xb::Amount M_NEGISOC;  // and decrease
};

// The whole chain; false when a screen was abandoned (the liquidation must
// not run then).
bool F_SOCAJUST(Program& p);

// Correction screen 1 to 4 (section "A1" to "A4"); false when abandoned.
bool F_AJUST1(Program& p, AdjustmentChain& chain, int screen);

// The tax base screen (section "A6"); false when abandoned.
bool F_AJUST2(Program& p, AdjustmentChain& chain);

// Whether a field of the tax base screen may be entered: kind 3 only by a
// cooperative, kind 4 only by the other regimes, any other kind always.
bool F_WHEAJU1(const Program& p, int kind);

}  // namespace tav
