#include "utilities/utilities.h"

namespace tav {

// The informative lists are not part of the program yet: choosing one
// returns to its menu.
void ENTRALIS(Program&) {}

}  // namespace tav
