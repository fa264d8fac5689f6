#include "return/visualisation.h"

namespace tav {

// The return pages are not part of the program yet: the option returns to
// the menu.
void VISUASOC(Program&) {}

}  // namespace tav
