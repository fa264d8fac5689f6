#pragma once
// The identification chain: identification data, activities list,
// characteristics and tax regime, administrators list.
#include <string>

#include "shell/program.h"

namespace tav {

// Option 1 of the declaration menu, also for a new company (MNUMERO = 999).
void ENTRACAR(Program& p);
// Check of tax-identifier fields; may complete the identifier in `nif`.
bool F_NIF(Program& p, std::string& nif);

}  // namespace tav
