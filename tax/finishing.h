#pragma once
// Option 7 of the declaration menu: finishing the declaration. A summary of
// the liquidated return and the questions that mark it finished and
// printed, the payment data, then the same for the annual accounts. The
// answers move the states ESTADO, CUENTA and MEMORIA of the company, which
// open the output options 8 and 9.
#include "core/program.h"

namespace tav {

// False when the liquidation is missing or the operator answers "-" to a
// "¿ ACABAR ?" question; true when both parts were finished.
bool ACABAR(Program& p);

// The payment data screen (section "BA"): the bank account, and the cash
// payment, the renouncement of the refund and the previous return number
// where they apply. Always true.
bool F_PREPABAN(Program& p);

}  // namespace tav
