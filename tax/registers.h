#pragma once
// The other-tax-data menu and the row-list registers.
#include <string_view>

#include "shell/program.h"

namespace tav {

// Option 5 of the declaration menu.
void ENTRASOC(Program& p);
// The row-list editor of list `code` ("I2", "I4", "P1", "P2", "P3", "P4",
// "VI", "T1"); `titleKey` is the texts key of its screen, "NO" for the one
// after the last screen drawn. `forceSave` writes the list back even when
// it was not edited. False when abandoned (Esc, or "-" at the
// confirmation).
bool F_ENTRA(Program& p, std::string_view code, std::string_view titleKey, bool forceSave = false);

}  // namespace tav
