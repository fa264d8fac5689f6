#pragma once
#include <string_view>

#include "core/program.h"
#include "return/visualisation_pages.h"

namespace tav {

// Option 8 of the declaration menu: the pages of the company's return on
// screen, on the printer or in VISSOCIE.TXT shown in the viewer, and "P " /
// "E " for the electronic submission file (INTDIREC). "+" switches between
// showing and printing; "00" prints every page the company has. Returns on
// "-" and after the submission file.
void VISUASOC(Program& p);

// The same run with the pages found by `pages` instead of the table of
// visualisation pages (a test gives pages of its own).
using PageLookup = VisualisationPage (*)(std::string_view code);
void VISUASOC(Program& p, PageLookup pages);

}  // namespace tav
