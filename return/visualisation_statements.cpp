#include "return/visualisation_statements.h"

#include <vector>

#include "core/changes_in_equity_page.h"
#include "core/page_engine.h"
#include "core/statement_pages.h"
#include "rules/return_figures.h"
#include "rules/statement_lines.h"
#include "store/statement_texts.h"

namespace tav {

namespace {

namespace st = statement_texts;
using rules::StatementArray;
using rules::StatementLine;

// The boxes of the form's statement pages as the page writers write them,
// page by page for each array.
class FormFigures {
public:
    explicit FormFigures(const Workspace& ws) : year_(rules::currentYear(ws)) {
        add(StatementArray::Assets, ws.A_ACTI1);
        add(StatementArray::EquityAndLiabilities, ws.A_PASI1);
        add(StatementArray::ProfitAndLoss, ws.A_RESU1);
    }

    // The line's box of the form; the line's own formula when the form has
    // no box for it.
    xb::Amount figure(const StatementLine& line) const {
        if (const auto box = rules::formBoxOf(line))
            return pages_[static_cast<size_t>(line.array)][box->page][box->box];
        return rules::lineFigure(line, year_);
    }

private:
    template <int N>
    void add(StatementArray array, const OneBased<xb::Amount, N>& items) {
        auto& pages = pages_[static_cast<size_t>(array)];
        for (std::string_view sequence : rules::formPagesOf(array))
            pages.push_back(rules::figuresInFormOrder(sequence, items));
    }

    rules::StatementYear year_;
    std::vector<std::vector<xb::Amount>> pages_[4];
};

bool showCurrentYear(Program& p, const FormFigures& form, std::span<const StatementLine> lines,
                     std::span<const int> breaks) {
    const StatementColumn columns[] = {{kCurrentYearColumn, kCurrentYearSubItemColumn,
                                        [&](const StatementLine& line) { return form.figure(line); }}};
    return showStatementLines(p, lines, columns, breaks);
}

}  // namespace

void VISSO3(Program& p, const ReturnData& d) {
    if (!seekPageLines(p, st::kBalanceSheetKey)) return;
    showCurrentYear(p, FormFigures(d.ws), rules::balanceSheetLines(), st::kBalanceSheetBreaks);
}

void VISSO7(Program& p, const ReturnData& d) {
    if (!seekPageLines(p, st::kProfitAndLossKey)) return;
    if (!showCurrentYear(p, FormFigures(d.ws), rules::profitAndLossLines(), st::kProfitAndLossBreaks)) return;
    // Page 19: the distribution, on the lines after the account.
    const rules::Distribution dist = rules::distributionOfResult(d.ws.A_DIST1);
    const DistributionColumn columns[] = {
        {kDistributionCurrentColumn, kDistributionCurrentSubItemColumn, &dist}};
    showDistributionLines(p, columns);
    F_CORTAR(p);
}

void VISSO10(Program& p, const ReturnData&) { VISSO10(p, false); }

}  // namespace tav
