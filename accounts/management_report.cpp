// The management report: eight free-text lines, two under each of the four
// headings of the texts table's section "IG", kept in the eight records of
// section "IG". Beside the headings stand two figures of the year: the
// turnover with the change in inventories, and the result.
#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "accounts/accounts_screens.h"
#include "core/entry_cycle.h"
#include "core/page_engine.h"
#include "core/screen_kit.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "rules/management_report.h"
#include "runtime/text.h"

namespace tav {

namespace {

// Rows of the eight lines: two under each heading.
constexpr int kLineRows[notes::kReportLines] = {10, 11, 13, 14, 16, 17, 19, 20};
constexpr int kLineColumn = 5;
constexpr int kFigureColumn = 55;

// The 8th to 14th lines of the texts, on their rows, with the figures.
void drawReport(Program& p) {
    accountsTitle(p, " 1.6.2.- INFORME DE GESTION ");
    clearBody(p, 5);
    const Workspace& ws = p.ws;
    seekPageLines(p, notes::kReportCode);
    p.MLIN = 4;
    F_VISSO(p, 8, 1, 1, {});                                          // row 5
    F_VISSO(p, 1, 2, kFigureColumn, rules::reportTurnover(ws.A_RESU1));  // row 7
    F_VISSO(p, 1, 1, kFigureColumn, ws.A_DIST1[1]);                    // row 8: the result
    F_VISSO(p, 1, 1, 1, {});                                          // row 9
    for (int heading = 0; heading < 3; ++heading) F_VISSO(p, 1, 3, 1, {});  // rows 12, 15, 18
}

}  // namespace

bool F_CUEINFOR(Program& p) {
    const int company = static_cast<int>(p.MNUMERO);
    std::vector<std::string> stored = TableSections(p).texts(company, std::string(notes::kReportCode));
    std::vector<std::string> lines(notes::kReportLines);
    for (size_t n = 0; n < lines.size(); ++n)
        lines[n] = xb::padRight(n < stored.size() ? stored[n] : "", notes::kReportLineWidth);
    std::vector<std::string> working;
    bool saved = false;

    EntryScreen screen;
    screen.draw = [&] {
        drawReport(p);
        working = lines;
    };
    screen.groups = {[&](xb::Read& read) {
        for (int n = 0; n < notes::kReportLines; ++n)
            F_GET(read, kLineRows[n], kLineColumn, "MLINEA" + std::to_string(n + 1), working[static_cast<size_t>(n)], "");
    }};
    screen.save = [&] {
        if (!writeSection(p, company, notes::kReportCode, notes::kReportLines, [&](RecordImage& r, int record) {
                r.put("TEXTO", xb::Value(working[static_cast<size_t>(record - 1)]));
            }))
            return false;
        lines = working;
        saved = true;
        return true;
    };
    runEntryScreen(p, screen);
    return saved;
}

}  // namespace tav
