#pragma once
// The company prompt of "[1] Preparar Declaraciones" and the declaration
// menu of the chosen company.
#include <string>

#include "shell/program.h"

namespace tav {

// Asks for a company and reserves it; returns "-" when the operator leaves.
std::string F_RENTA(Program& p);
// The declaration menu of the company chosen by F_RENTA.
void F_SOCENTRA(Program& p);

}  // namespace tav
