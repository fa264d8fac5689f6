/*
 * Helpers shared by the accounts' document pages: the fixed date format, the company's record
 * found through MREGISLIS, its text sections, and the start and pager steps, which clear the page
 * window only when pages go to the screen.
 */
#include "accounts/document_pages.h"

#include "accounts/accounts_screens.h"
#include "core/page_engine.h"
#include "core/section_io.h"
#include "store/tables.h"

namespace tav {

std::string documentDate(xb::Date d) {
    static const xb::DateFormat dayMonthYear;
    return xb::dtoc(d, dayMonthYear);
}

xb::WorkArea& companyRecord(Program& p) {
    xb::WorkArea& empre = p.area(kAreaEmpre);
    // A MREGISLIS of zero or less keeps the current record, and the table moves only when it sits
    // on another record.
    if (p.MREGISLIS > 0 && empre.recNo() != static_cast<uint32_t>(p.MREGISLIS))
        empre.goTo(static_cast<uint32_t>(p.MREGISLIS));
    return empre;
}

std::vector<std::string> companyTexts(Program& p, std::string_view code) {
    return TableSections(p).texts(static_cast<int>(p.MNUMERO), std::string(code));
}

int startDocument(Program& p, int printedAdvance) {
    if (!pagesOnScreen(p)) return printedAdvance;
    clearBody(p, 3);
    return 1;
}

bool nextScreenful(Program& p, int nextRow) {
    // When F_CORTAR gives "SI" the page ends and nothing is cleared.
    if (F_CORTAR(p) == "SI") return false;
    if (pagesOnScreen(p)) {
        clearBody(p, nextRow);
        // One row above, so a one-line advance lands on `nextRow`: a `nextRow` of 3 sets MLIN to
        // 2.
        p.MLIN = nextRow - 1;
    }
    return true;
}

}  // namespace tav
