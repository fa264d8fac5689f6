#include "tax/finishing.h"

namespace tav {

// Finishing is not part of the program yet: the option returns to the menu.
void ACABAR(Program&) {}

}  // namespace tav
