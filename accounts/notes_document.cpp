// The notes to the annual accounts: the texts of section "ME" with the
// company's data, and the standard tables between them, each table drawn
// from its own texts and amounts. On screen every run of text is a
// screenful; printed or in a file the document runs on.
#include <string>
#include <variant>
#include <vector>

#include "accounts/accounts.h"
#include "accounts/document_pages.h"
#include "core/page_engine.h"
#include "rules/accounts_documents.h"
#include "rules/notes_pages.h"
#include "rules/statement_lines.h"
#include "runtime/text.h"
#include "store/notes_sections.h"
#include "store/statement_texts.h"
#include "store/tables.h"

namespace tav {

namespace {

// The columns of the tables: the current and the previous year, and the
// sub-item columns just left of them.
constexpr int kCurrentColumn = 49;
constexpr int kPreviousColumn = 65;
constexpr int kCurrentSubColumn = 46;
constexpr int kPreviousSubColumn = 62;

// The company block at the head of the document.
constexpr int kEndDateColumn = 49;
constexpr int kNameColumn = 13;
constexpr int kNifColumn = 8;
constexpr int kAddressColumn = 25;
constexpr int kCnaeColumn = 6;
constexpr int kActivityWidth = 50;

// Positions the texts table before line `line` of the texts of `key`.
void seekLine(Program& p, std::string_view key, int line) {
    if (seekPageLines(p, key) && line > 1) p.area(kAreaTexto).skip(line - 1);
}

// Shows the next `count` lines of the texts.
void showLines(Program& p, int count) {
    for (int n = 0; n < count; ++n) F_VISSO(p, 1, 1, 1, {});
}

bool companyBlock(Program& p) {
    xb::WorkArea& empre = companyRecord(p);
    F_VISSO(p, 1, startDocument(p, 3), 1, {});
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, kEndDateColumn, documentDate(empre.date("PERFIN")));
    showLines(p, 3);
    F_VISSO(p, 1, 1, kNameColumn, empre.text("NOMBRE"));
    F_VISSO(p, 1, 1, kNifColumn, empre.text("NIF"));
    F_VISSO(p, 1, 1, kAddressColumn,
            rules::companyAddress(empre.text("MUNIC"), empre.text("CODIGPOS"), empre.text("CODIGVIA"),
                                  empre.text("NOMBRVIA"), empre.text("NUMERVIA")));
    F_VISSO(p, 1, 1, kCnaeColumn, empre.text("CNAE"));
    F_VISSO(p, 1, 1, 1, {});
    const std::vector<std::string> activities = companyTexts(p, "I2");
    F_VISSO(p, 1, 1, 1, activities.empty() ? xb::Value() : xb::Value(xb::left(activities.front(), kActivityWidth)));
    F_VISSO(p, 1, 1, 1, {});
    return nextScreenful(p);
}

// One table drawn from its own texts; the texts of the notes are taken up
// again where they were.
template <typename Draw>
bool table(Program& p, Draw draw) {
    xb::WorkArea& texts = p.area(kAreaTexto);
    const uint32_t notesPosition = texts.recNo();
    const bool went = draw();
    texts.goTo(notesPosition);
    return went;
}

bool notesTable(Program& p, std::string_view page) {
    const rules::NotesTableLayout& layout = rules::notesTableLayout(page);
    const NotesColumns columns = loadNotesColumns(p, layout.code);
    const notes::Column& A_PROV1 = columns.AMEMO1;
    const notes::Column& A_PROV2 = columns.AMEMO2;
    seekLine(p, layout.code, layout.firstLine);
    for (size_t n = 0; n < layout.panels.size(); ++n) {
        const rules::NotesPanel& panel = layout.panels[n];
        for (const rules::NotesLine& line : panel.lines) {
            F_VISSO(p, 1, 1, kCurrentColumn, rules::notesFigure(line, A_PROV1));
            if (!panel.currentYearOnly) F_VISSO(p, 0, 0, kPreviousColumn, rules::notesFigure(line, A_PROV2));
        }
        const int nextRow = n + 1 < layout.panels.size() ? layout.panels[n + 1].firstRow : 3;
        if (!nextScreenful(p, nextRow)) return false;
    }
    return true;
}

}  // namespace

// The distribution of the result: the lines that follow the profit and
// loss account in its texts, as the return's page shows them.
bool F_V_MP3(Program& p) {
    const rules::Distribution current = rules::distributionOfResult(p.ws.A_DIST1);
    const rules::Distribution previous = rules::distributionOfResult(p.ws.A_DIST2);
    seekLine(p, statement_texts::kProfitAndLossKey, statement_texts::kDistributionFirstLine);
    for (const rules::DistributionLine& line : rules::distributionLines()) {
        F_VISSO(p, 1, 1, line.subItem ? kCurrentSubColumn : kCurrentColumn, rules::distributionFigure(line, current));
        F_VISSO(p, 0, 0, line.subItem ? kPreviousSubColumn : kPreviousColumn, rules::distributionFigure(line, previous));
    }
    return nextScreenful(p);
}

bool F_V_MP5(Program& p) { return notesTable(p, "MP5"); }
bool F_V_MP6(Program& p) { return notesTable(p, "MP6"); }
bool F_V_MP7(Program& p) { return notesTable(p, "MP7"); }
bool F_V_MP10(Program& p) { return notesTable(p, "MP10"); }
bool F_V_MP11(Program& p) { return notesTable(p, "MP11"); }
bool F_V_MP12(Program& p) { return notesTable(p, "MP12"); }
bool F_V_MP13(Program& p) { return notesTable(p, "MP13"); }

bool F_V_MP15(Program& p) {
    const NotesColumns columns = loadNotesColumns(p, "M6");
    seekLine(p, "M6", rules::kPaymentPeriodFirstLine);
    showLines(p, 2);
    const int days = notes::m6::kAveragePaymentDays;
    F_VISSO(p, 1, 1, rules::kPaymentPeriodCurrentColumn, columns.AMEMO1[days], 1, rules::kPaymentPeriodTextWidth);
    F_VISSO(p, 0, 0, rules::kPaymentPeriodPreviousColumn, columns.AMEMO2[days]);
    return nextScreenful(p);
}

namespace {

// The document in order: runs of its texts, each a screenful ended by the
// pager unless said otherwise, and the tables between them.
struct Run {
    int lines;
    bool pager = true;
};
struct Table {
    bool (*draw)(Program&);
    int blankLinesPrinted = 0;  // empty lines before it on paper
};
using Part = std::variant<Run, Table>;

const std::vector<Part>& documentParts() {
    static const std::vector<Part> parts = {
        Run{19}, Run{19}, Run{17}, Run{18}, Run{19}, Table{F_V_MP3},
        Run{18}, Run{19}, Run{19}, Run{19}, Run{19}, Run{19}, Run{19}, Run{19}, Run{19}, Run{13}, Table{F_V_MP5},
        Run{19}, Run{9}, Table{F_V_MP6},
        Run{18}, Run{19}, Run{19}, Run{18}, Table{F_V_MP7},
        Run{19}, Run{10}, Table{F_V_MP10},
        Run{4}, Table{F_V_MP11},
        Run{16}, Table{F_V_MP12},
        Run{7}, Table{F_V_MP13, 2},
        Run{7}, Run{6, false}, Table{F_V_MP15},
    };
    return parts;
}

}  // namespace

bool F_VISCUM1(Program& p) {
    seekPageLines(p, notes::kNotesCode);
    if (!companyBlock(p)) return false;
    for (const Part& part : documentParts()) {
        if (const Run* run = std::get_if<Run>(&part)) {
            showLines(p, run->lines);
            if (run->pager && !nextScreenful(p)) return false;
            continue;
        }
        const Table& t = std::get<Table>(part);
        if (!pagesOnScreen(p)) p.MLIN += t.blankLinesPrinted;
        if (!table(p, [&] { return t.draw(p); })) return false;
    }
    return true;
}

}  // namespace tav
