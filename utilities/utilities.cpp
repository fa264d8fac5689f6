#include "utilities/utilities.h"

namespace tav {

// The informative lists and the file maintenance are not part of the
// program yet: choosing one returns to its menu.
void ENTRALIS(Program&) {}
void ENTRAMAN(Program&) {}

}  // namespace tav
