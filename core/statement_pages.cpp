#include "core/statement_pages.h"

#include <algorithm>

#include "core/page_engine.h"
#include "store/statement_texts.h"
#include "store/tables.h"

namespace tav {

bool showStatementLines(Program& p, std::span<const rules::StatementLine> lines,
                        std::span<const StatementColumn> columns, std::span<const int> breaks,
                        std::span<const LineCaption> captions) {
    int skip = 1;  // the records to move on to reach the next line shown
    for (const rules::StatementLine& line : lines) {
        if (line.kind == rules::LineKind::Skipped) {
            ++skip;
            continue;
        }
        F_VISSO(p, skip, 1, 1, {});
        skip = 1;
        if (line.showsFigure())
            for (const StatementColumn& c : columns) {
                const int col = line.kind == rules::LineKind::SubItem ? c.subItemCol : c.col;
                F_VISSO(p, 0, 0, col, c.figure(line));
            }
        for (const LineCaption& caption : captions)
            if (caption.line == line.line) F_VISSO(p, 0, 0, caption.col, std::string(caption.text));
        if (std::find(breaks.begin(), breaks.end(), line.line) != breaks.end() && F_CORTAR(p) == "SI")
            return false;
    }
    return true;
}

bool seekDistributionLines(Program& p) {
    if (!seekPageLines(p, statement_texts::kProfitAndLossKey)) return false;
    p.area(kAreaTexto).skip(statement_texts::kDistributionFirstLine - 1);
    return true;
}

void showDistributionLines(Program& p, std::span<const DistributionColumn> columns) {
    for (const rules::DistributionLine& line : rules::distributionLines()) {
        F_VISSO(p, 1, 1, 1, {});
        if (!line.showsFigure()) continue;
        for (const DistributionColumn& c : columns)
            F_VISSO(p, 0, 0, line.subItem ? c.subItemCol : c.col, rules::distributionFigure(line, *c.dist));
    }
}

}  // namespace tav
