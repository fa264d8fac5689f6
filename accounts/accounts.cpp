#include "accounts/accounts.h"

namespace tav {

// The accounts run is not part of the program yet: the option returns to
// the menu.
void VISUACUE(Program&) {}

}  // namespace tav
