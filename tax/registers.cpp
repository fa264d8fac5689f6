#include "tax/registers.h"

namespace tav {

// Placeholder until the registers are built.
void ENTRASOC(Program&) {}
bool F_ENTRA(Program&, std::string_view, std::string_view) { return true; }

}  // namespace tav
