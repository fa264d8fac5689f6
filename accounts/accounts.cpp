#include "accounts/accounts.h"

namespace tav {

// The accounts are not part of the program yet: the options return to the
// menu.
void ENTRACUE(Program&) {}
void VISUACUE(Program&) {}

}  // namespace tav
