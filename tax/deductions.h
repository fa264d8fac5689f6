#pragma once
// Option 3 of the other-tax-data menu: the negative tax bases pending
// offset, the deductions pending or generated with their bases, and the
// Canary Islands reserve, in eleven entry screens over the amounts sections
// "D1" to "D8"; and what the limited-deductions screen of the liquidation
// needs of them.
#include "core/program.h"
#include "rules/deduction_limits.h"

namespace tav {

// The chain of the eleven screens: "D5" (cooperatives see their negative
// tax amounts instead of the bases), "D1" twice, "D2" three times, "D3",
// "D7", "D8", "D4", "D6". The first screen abandoned ends it; the screens
// accepted before it stay written.
void F_SOCDEDUC(Program& p);

// One screen of section "D<section>" with `count` elements (`screen` tells
// the screens of "D1" and "D2" apart: '1', '2', '3'). Written only when it
// was opened for editing and accepted; the workspace digest and the page
// flags then follow it. False when abandoned.
bool F_DEDUC(Program& p, char section, int count, char screen = '1');

// --- for the limited-deductions screen of the liquidation ------------------

// The limits of the L4 lines for the selected company: its transparency
// factor, its digest and the MMEMLIMI2 setting.
rules::LimitArray F_LIMILIQU(Program& p, const rules::LiquidationLines& L4);

// Applies the limited groups (L4 elements 13-18), shows each applied amount
// beside its line's request and returns their total.
xb::Amount F_APLIDEDU(Program& p, rules::LiquidationLines& L4, const rules::LimitArray& limits);

// Writes the amount applied per line into the sections "D1" to "D4" that
// exist; a missing one is left alone. False when a write failed (the
// operator has been told).
bool F_CALCUDED(Program& p, const rules::LiquidationLines& L4);

}  // namespace tav
