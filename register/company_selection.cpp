#include "register/company_selection.h"

namespace tav {

// The company prompt and the declaration menu are not part of the program
// yet: the option returns straight to the main menu.
std::string F_RENTA(Program&) { return "-"; }

void F_SOCENTRA(Program&) {}

}  // namespace tav
