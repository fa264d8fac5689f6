#pragma once
// The liquidation of the corporate income tax: option 8 of the
// other-tax-data menu runs it after the adjustments chain. Five screens in
// turn, each opening on what the one before it left (M_LIQARRAS): the gross
// tax ("L1"), the deductions applied in full ("L2"), the deductions with
// their limits ("L4"), the withholdings and payments on account ("L7") and
// the instalment payments with the result of the return ("L5"). Every
// screen is written when it is accepted, edited or not; abandoning one ends
// the run with the screens before it written and the declaration pending.
// Saving the last one marks the declaration liquidated ("L ").
#include "core/program.h"
#include "runtime/number.h"

namespace tav {

// What one run carries from screen to screen.
struct LiquidationRun {
    xb::Amount M_LIQARRAS;                // the result of the screen before
    xb::Decimal M_ESTAD{1, 0};            // the State's proportion
};

// The whole run: the balance checks, the declaration back to pending, the
// screens of the company's special regime, then the five screens. False
// when it stopped before the end (the operator was told, or abandoned a
// screen).
bool F_SOCLIQUI(Program& p);

// One screen by its digit ('1', '2', '4', '7' or '5'), opening on
// run.M_LIQARRAS and leaving its result there; false when abandoned.
bool F_LIQUI(Program& p, LiquidationRun& run, char screen);

}  // namespace tav
