#include "register/identification.h"

namespace tav {

// Placeholder until the identification chain is built.
void ENTRACAR(Program&) {}
bool F_NIF(Program&, std::string&) { return true; }

}  // namespace tav
