// The deduction screens. Each shows one section's amounts at fixed places,
// keeps its totals beside them while the operator types, and writes the
// section only when it was opened for editing and accepted.
//
// A screen is a table: its fields, read in blocks (PgDn or Enter on the
// last field of a block moves on to the next), and its totals. A total is
// redrawn when the screen is drawn and whenever a field on one of the rows
// it adds up is left; some totals are kept in the record as well (the
// pending amount of "D5"), and the third "D2" screen recomputes its 80 %
// column on every check.
#include "tax/deductions.h"

#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/entry_cycle.h"
#include "core/screen_kit.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "rules/deduction_limits.h"
#include "runtime/picture.h"
#include "store/adjustment_sections.h"
#include "store/deductions.h"
#include "store/tables.h"
#include "store/tax_regimes.h"

namespace tav {

namespace {

constexpr std::string_view kAmountPicture = "99999,999.99";
constexpr std::string_view kPercentPicture = "99.99";
// Rows of a page of the texts table: its title, a record not shown, 17 lines.
constexpr int kTextPageRecords = 19;

struct Field {
    int element, row, col;
    bool percentage = false;
};
using Block = std::vector<Field>;

// Elements first..last of the section (or of "D1", for the screens of "D2"
// that show the part of the general group kept there), added with `sign`.
struct Term {
    int first, last;
    int sign = 1;
    bool fromD1 = false;
};

struct Total {
    int row, col;
    std::vector<Term> terms;
    int storedIn = 0;     // the element that keeps it, if any
    bool always = false;  // redrawn on every check, whatever the row
};

struct ScreenLayout {
    std::vector<Block> blocks;
    std::vector<Total> totals;
    bool discountColumn = false;  // elements 63-70 from 54-61
    bool showsD1 = false;
};

// --- the layouts -------------------------------------------------------------

// Pairs k, k + 1 for k = first, first + 2, ... up to last, one pair a row.
void addPairs(Block& block, int first, int last, int row, int leftCol = 40, int rightCol = 66) {
    for (int k = first; k <= last; k += 2, ++row) {
        block.push_back({k, row, leftCol});
        if (k + 1 <= last) block.push_back({k + 1, row, rightCol});
    }
}

// Elements first..last one a row down a column.
void addColumn(Block& block, int first, int last, int row, int col) {
    for (int k = first; k <= last; ++k) block.push_back({k, row + k - first, col});
}

Total sumAt(int row, int col, int first, int last) { return {row, col, {{first, last}}}; }

ScreenLayout lossesOtherRegimes() {  // "D5": negative tax bases, routine F_DEDUC_5
    ScreenLayout s;
    Block b;
    addPairs(b, 1, 20, 6);
    b.push_back({21, 16, 66});
    s.blocks = {b};
    Total pending = sumAt(17, 66, 1, 21);
    pending.storedIn = adjust::kD5PendingNegativeBases;
    s.totals = {pending};
    return s;
}

ScreenLayout lossesCooperatives() {  // "D5": negative tax amounts, F_DEDUC_5
    ScreenLayout s;
    Block b;
    addPairs(b, 1, 18, 6);
    s.blocks = {b};
    Total pending = sumAt(15, 66, 1, 18);
    pending.storedIn = kD5PendingCooperativeAmounts;
    s.totals = {pending};
    return s;
}

ScreenLayout ownLimitGroup() {  // first "D1" screen, F_DEDUC_1
    ScreenLayout s;
    Block b;
    addPairs(b, 2, 7, 6);
    b.push_back({8, 9, 66});
    s.blocks = {b};
    s.totals = {sumAt(10, 66, 2, 8)};
    return s;
}

ScreenLayout generalGroupInD1() {  // second "D1" screen, F_DEDUC_1
    ScreenLayout s;
    Block first, second;
    addPairs(first, 9, 22, 6);
    const Field rest[] = {{23, 13, 40}, {26, 13, 66}, {29, 14, 40}, {32, 14, 66}, {24, 15, 40}, {25, 15, 66},
                          {27, 16, 40}, {28, 16, 66}, {30, 17, 40}, {31, 17, 66}, {33, 18, 40}, {34, 18, 66}};
    second.assign(std::begin(rest), std::end(rest));
    s.blocks = {first, second};
    s.totals = {sumAt(19, 66, 9, 34)};
    return s;
}

// The first two "D2" screens show the D1 part of the general group, the
// whole D2 part and both together; F_DEDUC_2.
std::vector<Total> generalGroupTotals(int groupRow) {
    Total d1 = {5, 66, {{9, 34, 1, true}}};
    Total both = {groupRow + 1, 66, {{9, 34, 1, true}, {1, 51}}};
    return {d1, sumAt(groupRow, 66, 1, 51), both};
}

ScreenLayout generalGroupFirst() {
    ScreenLayout s;
    Block first = {{60, 6, 26}}, second;
    addColumn(first, 1, 12, 8, 40);
    addColumn(second, 13, 24, 8, 66);
    s.blocks = {first, second};
    s.totals = generalGroupTotals(20);
    s.showsD1 = true;
    return s;
}

ScreenLayout generalGroupSecond() {
    ScreenLayout s;
    Block first, second, third;
    addColumn(first, 25, 35, 8, 13);
    addColumn(second, 36, 46, 8, 40);
    addColumn(third, 47, 51, 8, 66);
    s.blocks = {first, second, third};
    s.totals = generalGroupTotals(19);
    s.showsD1 = true;
    return s;
}

ScreenLayout researchWithoutLimit() {  // third "D2" screen, F_DEDUC_21
    ScreenLayout s;
    Block b;
    addColumn(b, 54, 61, 8, 40);
    s.blocks = {b};
    for (int k = 63; k <= 70; ++k) s.totals.push_back({8 + k - 63, 66, {{k, k}}, 0, true});
    s.totals.push_back(sumAt(16, 40, 54, 61));
    Total deductible = sumAt(16, 66, 63, 70);
    deductible.always = true;
    s.totals.push_back(deductible);
    s.discountColumn = true;
    return s;
}

ScreenLayout withoutLimitGroups() {  // "D3", F_DEDUC_3
    ScreenLayout s;
    Block first, second;
    addPairs(first, 1, 12, 5);
    first.push_back({13, 12, 55});
    addPairs(second, 14, 27, 14);
    s.blocks = {first, second};
    s.totals = {sumAt(11, 66, 1, 12), sumAt(21, 66, 14, 27)};
    return s;
}

// A line of base, percentage and deduction at columns 23, 38 and 44.
void addBaseLine(Block& block, int row, int base, int rate, int deduction) {
    block.push_back({base, row, 23});
    block.push_back({rate, row, 38, true});
    block.push_back({deduction, row, 44});
}

ScreenLayout appliedInFullFirst() {  // "D7", F_DEDUC_7
    ScreenLayout s;
    Block b;
    for (int k = 1; k <= 7; ++k) addBaseLine(b, 5 + k, k, k + 22, k + 11);
    b.push_back({30, 14, 38, true});
    for (int k = 41; k <= 43; ++k) addBaseLine(b, 16 + k - 41, k, k + 10, k + 5);
    b.push_back({54, 20, 38, true});
    b.push_back({44, 21, 23});
    s.blocks = {b};
    s.totals = {sumAt(13, 23, 1, 7), sumAt(13, 44, 12, 18), sumAt(19, 23, 41, 43), sumAt(19, 44, 46, 48)};
    return s;
}

ScreenLayout appliedInFullSecond() {  // "D8", F_DEDUC_8
    ScreenLayout s;
    Block first, second;
    for (int k = 1; k <= 12; ++k) addBaseLine(first, k <= 9 ? 5 + k : 6 + k, k, k + 26, k + 14);
    second = {{13, 19, 23}, {14, 20, 23}};
    s.blocks = {first, second};
    s.totals = {sumAt(15, 23, 1, 9), sumAt(15, 44, 15, 23), sumAt(19, 44, 24, 26), sumAt(21, 23, 13, 14)};
    return s;
}

ScreenLayout canaryIslands() {  // "D4", F_DEDUC_4
    ScreenLayout s;
    Block first = {{24, 5, 48}}, second;
    addColumn(first, 8, 22, 6, 35);
    addColumn(second, 1, 7, 14, 66);
    s.blocks = {first, second};
    s.totals = {sumAt(21, 66, 1, 22)};
    return s;
}

ScreenLayout canaryReserve() {  // "D6", F_DEDUC_6
    ScreenLayout s;
    Block b;
    for (int k = 15; k <= 19; ++k) {
        const int row = 8 + k - 15;
        b.push_back({k, row, 16});
        b.push_back({k + 5, row, 29});
        b.push_back({k + 10, row, 44});
        // What is left of each row: only its own fields change it.
        s.totals.push_back({row, 67, {{k, k}, {k + 5, k + 5, -1}, {k + 10, k + 10, -1}}});
    }
    b.push_back({30, 13, 29});
    b.push_back({31, 13, 44});
    s.blocks = {b};
    return s;
}

const ScreenLayout& layoutOf(char section, char screen, bool cooperative) {
    static const std::map<std::string, ScreenLayout> layouts = {
        {"5 ", lossesOtherRegimes()},   {"5C", lossesCooperatives()}, {"11", ownLimitGroup()},
        {"12", generalGroupInD1()},     {"21", generalGroupFirst()},  {"22", generalGroupSecond()},
        {"23", researchWithoutLimit()}, {"3 ", withoutLimitGroups()}, {"7 ", appliedInFullFirst()},
        {"8 ", appliedInFullSecond()},  {"4 ", canaryIslands()},      {"6 ", canaryReserve()},
    };
    std::string key(1, section);
    if (section == '5')
        key += cooperative ? 'C' : ' ';
    else
        key += (section == '1' || section == '2') ? screen : ' ';
    return layouts.at(key);
}

// --- a screen at work -------------------------------------------------------

class DeductionScreen {
public:
    DeductionScreen(Program& p, const ScreenLayout& layout, char section, int count)
        : p_(p), layout_(layout), code_(std::string("D") + section), section_(section), count_(count) {
        for (const Block& block : layout.blocks)
            for (const Field& f : block) rowOf_[f.element] = f.row;
    }

    DeductionRecord& record() { return work_; }

    void load() {
        work_ = firstRecord(code_);
        if (layout_.showsD1) d1_ = firstRecord("D1");
    }

    // The totals that an edit on `row` changes (all of them for row 0),
    // after the figures they derive from are brought up to date.
    bool redraw(int row) {
        settle();
        p_.titleColour();
        for (const Total& t : layout_.totals)
            if (row == 0 || t.always || addsUpRow(t, row))
                p_.screen().write(t.row, t.col, xb::formatNumber(value(t), xb::Picture(kAmountPicture)));
        p_.normalColour();
        return true;
    }

    void addFields(xb::Read& read, const Block& block) {
        for (const Field& f : block)
            F_GET(read, f.row, f.col, "ADEDUC[" + std::to_string(f.element) + "]", work_[f.element],
                  f.percentage ? kPercentPicture : kAmountPicture, {},
                  [this](xb::Get& get) { return redraw(get.row()); });
    }

    bool save() {
        settle();
        const int company = static_cast<int>(p_.MNUMERO);
        const bool written = writeSection(p_, company, code_, 1, [this](RecordImage& area, int) {
            for (int k = 1; k <= count_; ++k) area.put(amountField(k), xb::Value(work_[k]));
        });
        if (!written) return false;
        refreshDeductionDigest(p_.ws.A_DEDUC, section_, work_);
        markDeductionPages(p_.ws, section_, work_);
        return true;
    }

private:
    DeductionRecord firstRecord(const std::string& code) {
        auto run = TableSections(p_).amounts(static_cast<int>(p_.MNUMERO), code);
        return run.empty() ? DeductionRecord() : run.front();
    }

    // The figures the record keeps but the operator does not type.
    void settle() {
        if (layout_.discountColumn)
            for (int k = 54; k <= 61; ++k) work_[k + 9] = rules::deductibleWithoutLimit(work_[k]);
        for (const Total& t : layout_.totals)
            if (t.storedIn) work_[t.storedIn] = value(t);
    }

    xb::Amount value(const Total& t) const {
        xb::Amount sum;
        for (const Term& term : t.terms)
            for (int k = term.first; k <= term.last; ++k) {
                const xb::Amount a = term.fromD1 ? d1_[k] : work_[k];
                sum += term.sign > 0 ? a : -a;
            }
        return sum;
    }

    bool addsUpRow(const Total& t, int row) const {
        for (const Term& term : t.terms) {
            if (term.fromD1) continue;
            for (int k = term.first; k <= term.last; ++k) {
                auto at = rowOf_.find(k);
                if (at != rowOf_.end() && at->second == row) return true;
            }
        }
        return false;
    }

    Program& p_;
    const ScreenLayout& layout_;
    std::string code_;
    char section_;
    int count_;
    std::map<int, int> rowOf_;  // element -> screen row of its field
    DeductionRecord work_, d1_;
};

// Moves the texts table over one page without showing it.
void skipTextPage(Program& p) {
    const int previous = p.areas.currentNumber();
    p.areas.select(kAreaTexto).skip(kTextPageRecords);
    p.areas.select(previous);
}

// The page of a screen. The pages follow one another from "D ": the
// negative bases, the cooperatives' negative tax amounts (shown under the
// title of the first), then one page per later screen. Other regimes pass
// over the cooperatives' page before the first "D1" screen.
void showPage(Program& p, char section, char screen, bool cooperative) {
    if (section == '5') {
        F_TITULO(p, "D ");
        if (!cooperative) return;
        const xb::ScreenImage title = p.screen().save(3, 1, 3, 78);
        F_TITULO(p, "NO");
        p.screen().restore(title);
        return;
    }
    if (section == '1' && screen == '1' && !cooperative) skipTextPage(p);
    F_TITULO(p, "NO");
}

}  // namespace

bool F_DEDUC(Program& p, char section, int count, char screenDigit) {
    const bool cooperative = p.ws.M_REGTRIBU == regime::kCooperative;
    const ScreenLayout& layout = layoutOf(section, screenDigit, cooperative);
    DeductionScreen work(p, layout, section, count);

    EntryScreen screen;
    screen.amounts = true;
    screen.draw = [&] {
        showPage(p, section, screenDigit, cooperative);
        work.load();
        work.redraw(0);
    };
    for (const Block& block : layout.blocks)
        screen.groups.push_back([&work, &block](xb::Read& read) { work.addFields(read, block); });
    screen.save = [&work] { return work.save(); };
    return runEntryScreen(p, screen);
}

void F_SOCDEDUC(Program& p) {
    struct Step {
        char section;
        int count;
        char screen;
    };
    static constexpr Step kChain[] = {{'5', 30, '1'}, {'1', 34, '1'}, {'1', 34, '2'}, {'2', 70, '1'},
                                      {'2', 70, '2'}, {'2', 70, '3'}, {'3', 32, '1'}, {'7', 60, '1'},
                                      {'8', 40, '1'}, {'4', 24, '1'}, {'6', 40, '1'}};
    std::vector<std::function<bool()>> screens;
    for (const Step& s : kChain) screens.push_back([&p, s] { return F_DEDUC(p, s.section, s.count, s.screen); });
    (void)runChain(p, screens);
}

}  // namespace tav
