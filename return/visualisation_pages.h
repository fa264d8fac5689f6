#pragma once
// The visualisation pages of the return: each shows the figures of one or
// more pages of the form as a listing, on screen, on the printer or in a
// text file, through the listing renderer F_VISSO. A page takes its fixed
// lines from the texts table (its key is the page code in lower case where
// the code has letters) and its figures from the same functions as the
// matching page writers, so a figure has one source whatever shows it.
//
// The visualisation run sets the output up (MOPCION, MMEMLASER, MLIN) and
// writes the heading of a printed page before calling the page; on screen
// the page pauses after each screenful and returns at once when the
// operator presses End.
#include <string_view>

#include "core/program.h"
#include "return/return_data.h"

namespace tav {

using VisualisationPage = void (*)(Program& p, const ReturnData& d);

// The page of menu code `code` ("1 ", "12", "26"): "VISSO" followed by the
// code without trailing blanks. Null for a code that has none.
VisualisationPage visualisationPage(std::string_view code);

}  // namespace tav
