#include "statements/statements.h"

namespace tav {

// The statements are not part of the program yet: the options return to
// the declaration menu.
void ENTRABAL(Program&) {}
void ENTRAPER(Program&) {}
void ENTRACAM(Program&) {}

}  // namespace tav
