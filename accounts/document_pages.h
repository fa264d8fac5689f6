#pragma once
// What the document pages of the annual accounts share: where a page is
// going, the company's record and sections, and the pager between
// screenfuls.
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "runtime/workarea.h"

namespace tav {

// The pages' dates are always "dd-mm-yy".
std::string documentDate(xb::Date d);

// Whether the pages go to the screen (MOPCION "2") rather than a printer
// or a file.
inline bool pagesOnScreen(const Program& p) { return p.MOPCION == "2"; }

// The selected company's record of the companies table.
xb::WorkArea& companyRecord(Program& p);
// The records of a text section of the selected company.
std::vector<std::string> companyTexts(Program& p, std::string_view code);

// Starts a document and gives the advance of its first line: on screen
// the page window is cleared and the first line goes one below MLIN (row
// 3 at the start of a page); printed, `printedAdvance` lines down.
int startDocument(Program& p, int printedAdvance);

// The pager at the end of a screenful: false when the operator ended the
// page (End); otherwise on screen the rows from `nextRow` to 21 are
// cleared and the next line lands on `nextRow`.
bool nextScreenful(Program& p, int nextRow = 3);

}  // namespace tav
