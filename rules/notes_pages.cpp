#include "rules/notes_pages.h"

#include <map>
#include <stdexcept>
#include <string>

namespace tav::rules {

namespace {

using L = NotesLine;

// MP5: per class of asset (k = 0, 11, 22) a heading, the gross balance
// (items k+1..k+3 and their sum), the accumulated depreciation (k+4..k+7
// and sum) and the impairment (k+8..k+11 and sum); then the finance
// leases, current year only.
NotesTableLayout fixedAssets() {
    NotesTableLayout t{"MP5", "M1", 1, {}};
    for (int k : {0, 11, 22}) {
        NotesPanel panel;
        if (k == 0) panel.lines.push_back(L::text());
        panel.lines.push_back(L::text());
        for (auto [from, to] : {std::pair{k + 1, k + 3}, {k + 4, k + 7}, {k + 8, k + 11}}) {
            for (int i = from; i <= to; ++i) panel.lines.push_back(L::item(i));
            panel.lines.push_back(L::sum(from, to));
        }
        t.panels.push_back(panel);
    }
    NotesPanel leases{4, {L::text()}, true};
    for (int i = notes::m1::kFirstLeaseItem; i <= notes::m1::kLastLeaseItem; ++i) leases.lines.push_back(L::item(i));
    t.panels.push_back(leases);
    return t;
}

// MP6: per class of instrument (k = 0, 6, 12) long term and short term,
// three items and their total each; then the balance sheet's long-term
// and short-term financial assets, items as stored (their totals are
// stored items).
NotesTableLayout financialAssets() {
    NotesTableLayout t{"MP6", "M2", 1, {}};
    for (int k : {0, 6, 12}) {
        NotesPanel panel;
        if (k == 0) panel.lines.push_back(L::text());
        for (int n = 0; n < 2; ++n) panel.lines.push_back(L::text());
        for (int i = k + 1; i <= k + 3; ++i) panel.lines.push_back(L::item(i));
        panel.lines.push_back(L::sum(k + 1, k + 3));
        for (int n = 0; n < 3; ++n) panel.lines.push_back(L::text());
        for (int i = k + 4; i <= k + 6; ++i) panel.lines.push_back(L::item(i));
        panel.lines.push_back(L::sum(k + 4, k + 6));
        t.panels.push_back(panel);
    }
    NotesPanel longTerm{3, {L::text(), L::text(), L::text()}};
    for (int i = 19; i <= 29; ++i) longTerm.lines.push_back(L::item(i));
    NotesPanel shortTerm{4, {L::text(), L::text()}};
    for (int i = 30; i <= 40; ++i) shortTerm.lines.push_back(L::item(i));
    t.panels.push_back(longTerm);
    t.panels.push_back(shortTerm);
    return t;
}

// MP7: per class of liability (k = 0, 4, 8) long term and short term, two
// items and their total each; then the debts by maturity (k = 0, 8, 16):
// five items, the trade creditors (sum of the next two), those two, the
// special debt and the total.
NotesTableLayout financialLiabilities() {
    NotesTableLayout t{"MP7", "M3", 1, {}};
    for (int k : {0, 4, 8}) {
        NotesPanel panel;
        if (k == 0) panel.lines.push_back(L::text());
        for (int n = 0; n < 2; ++n) panel.lines.push_back(L::text());
        panel.lines.insert(panel.lines.end(), {L::item(k + 1), L::item(k + 2), L::sum(k + 1, k + 2)});
        for (int n = 0; n < 3; ++n) panel.lines.push_back(L::text());
        panel.lines.insert(panel.lines.end(), {L::item(k + 3), L::item(k + 4), L::sum(k + 3, k + 4)});
        t.panels.push_back(panel);
    }
    for (int k : {0, 8, 16}) {
        NotesPanel panel{3, {L::text(), L::text()}};
        for (int i = k + 13; i <= k + 17; ++i) panel.lines.push_back(L::item(i));
        panel.lines.insert(panel.lines.end(), {L::sum(k + 18, k + 19), L::item(k + 18), L::item(k + 19),
                                                L::item(k + 20), L::sum(k + 13, k + 20)});
        t.panels.push_back(panel);
    }
    return t;
}

// MP10: the consumption of goods and of raw materials (purchases by
// origin and the change in inventories, with their sums) and the social
// charges; MP11 from the 18th line: grants.
NotesTableLayout incomeAndExpenses() {
    return {"MP10", "M4", 1,
            {{4,
              {L::text(), L::sum(1, 4), L::sum(1, 3), L::item(1), L::item(2), L::item(3), L::item(4), L::sum(5, 8),
               L::sum(5, 7), L::item(5), L::item(6), L::item(7), L::item(8), L::sum(9, 10), L::item(9), L::item(10),
               L::item(11)}}}};
}

NotesTableLayout grants() {
    return {"MP11", "M4", 18,
            {{4,
              {L::text(), L::text(), L::item(13), L::item(14), L::text(), L::text(), L::item(15), L::item(16),
               L::item(17), L::sum(15, 17)}}}};
}

// MP12: the board and the senior management (k = 0, 6): pay, pensions and
// life insurance (sum of two), severance, advances and loans (sum of two).
NotesTableLayout relatedParties() {
    NotesTableLayout t{"MP12", "M5", 1, {}};
    for (int k : {0, 6}) {
        NotesPanel panel;
        if (k == 0) panel.lines.push_back(L::text());
        panel.lines.insert(panel.lines.end(), {L::text(), L::item(k + 1), L::sum(k + 2, k + 3), L::item(k + 2),
                                                L::item(k + 3), L::item(k + 4), L::sum(k + 5, k + 6), L::item(k + 5),
                                                L::item(k + 6)});
        t.panels.push_back(panel);
    }
    return t;
}

// MP13 from the 20th line: the average staff by category and its total.
NotesTableLayout averageStaff() {
    NotesPanel panel{4, {L::text(), L::text()}};
    for (int i = 13; i <= 19; ++i) panel.lines.push_back(L::item(i));
    panel.lines.push_back(L::sum(13, 19));
    return {"MP13", "M5", 20, {panel}};
}

}  // namespace

Amount notesFigure(const NotesLine& line, const notes::Column& column) {
    return line.hasFigure() ? sumOf(column, line.first, line.last) : Amount();
}

int NotesTableLayout::lineCount() const {
    int n = 0;
    for (const NotesPanel& panel : panels) n += static_cast<int>(panel.lines.size());
    return n;
}

const NotesTableLayout& notesTableLayout(std::string_view page) {
    static const std::map<std::string, NotesTableLayout, std::less<>> layouts = [] {
        std::map<std::string, NotesTableLayout, std::less<>> m;
        for (NotesTableLayout t : {fixedAssets(), financialAssets(), financialLiabilities(), incomeAndExpenses(),
                                   grants(), relatedParties(), averageStaff()})
            m.emplace(std::string(t.page), std::move(t));
        return m;
    }();
    const auto it = layouts.find(page);
    if (it == layouts.end()) throw std::out_of_range("not a notes table: \"" + std::string(page) + "\"");
    return it->second;
}

}  // namespace tav::rules
