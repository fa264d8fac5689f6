#include "statements/statements.h"

namespace tav {

// Not part of the program yet: the option returns to the declaration menu.
void ENTRACAM(Program&) {}

}  // namespace tav
