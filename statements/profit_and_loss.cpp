#include "statements/statements.h"

namespace tav {

// Not part of the program yet: the option returns to the declaration menu.
void ENTRAPER(Program&) {}

}  // namespace tav
