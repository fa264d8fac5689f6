// The management report as a page: the texts "IG" with the company's
// registry data, the two figures of the year and the eight lines of the
// report, two under each of its four headings.
#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "accounts/document_pages.h"
#include "core/page_engine.h"
#include "rules/accounts_documents.h"
#include "rules/management_report.h"
#include "runtime/text.h"
#include "store/notes_sections.h"

namespace tav {

namespace {

constexpr int kFigureColumn = 55;
// The report's lines fill the page window's width.
constexpr int kLineTrail = 18;

}  // namespace

void VISCUI(Program& p) {
    std::vector<std::string> lines = companyTexts(p, notes::kReportCode);
    lines.resize(notes::kReportLines);
    auto reportLine = [&](int n) {
        return xb::Value(xb::padRight(lines[static_cast<size_t>(n - 1)], notes::kReportLineWidth) + xb::spaces(kLineTrail));
    };
    xb::WorkArea& empre = companyRecord(p);

    seekPageLines(p, notes::kReportCode);
    F_VISSO(p, 1, startDocument(p, 3), 1, {});
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 2, 13, empre.text("NOMBRE"), 1, 12);
    F_VISSO(p, 0, 0, 59, empre.text("NIF"), 51, 7);
    F_VISSO(p, 1, 1, 6,
            rules::companyAddress(empre.text("MUNIC"), empre.text("CODIGPOS"), empre.text("CODIGVIA"),
                                  empre.text("NOMBRVIA"), empre.text("NUMERVIA")));
    F_VISSO(p, 1, 1, 25, empre.text("PROVI"));
    F_VISSO(p, 1, 1, 6, empre.text("TOMO"), 1, 5);
    F_VISSO(p, 0, 0, 41, empre.text("FOLIO"), 12, 28);
    F_VISSO(p, 0, 0, 54, empre.text("HOJA"), 47, 6);
    F_VISSO(p, 1, 2, 1, {});
    F_VISSO(p, 1, 2, 1, {});
    // The same figure as the report's entry screen.
    F_VISSO(p, 1, 1, kFigureColumn, rules::reportTurnover(p.ws.A_RESU1));
    F_VISSO(p, 1, 1, kFigureColumn, p.ws.A_DIST1[1]);
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 0, 1, 1, reportLine(1));
    F_VISSO(p, 0, 1, 1, reportLine(2));
    if (!nextScreenful(p)) return;
    for (int heading = 2; heading <= 4; ++heading) {
        F_VISSO(p, 1, 2, 1, {});
        F_VISSO(p, 0, 1, 1, reportLine(2 * heading - 1));
        F_VISSO(p, 0, 1, 1, reportLine(2 * heading));
    }
    nextScreenful(p);
}

}  // namespace tav
