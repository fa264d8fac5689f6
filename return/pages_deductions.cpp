// The pages of the offsets and deductions (15, 16, 16 bis, 17, 18 and 18
// bis): amounts pending from earlier years with what the year applies of
// them, each list under its own limit in list order.
#include "return/pages_common.h"
#include "store/adjustment_sections.h"

namespace tav {

namespace {

using rules::LimitedLine;
using rules::LimitedList;

LimitedLine plus(const LimitedLine& a, const LimitedLine& b) {
    return {a.pending + b.pending, a.applied + b.applied, a.left + b.left};
}

// The deductions generated in the year with their base and percentage
// (pages 15 and 16): per line the base, the percentage × 100 in 4 digits,
// the deduction with its applied amount and what is left; then the totals
// and the coefficient × 10000 in 7 digits. `leftAsZero` writes 0 instead of
// the amount left, lines and total.
struct GeneratedLine {
    xb::Amount base, percentage;
    LimitedLine deduction;
};
void writeGenerated(PageFields& f, const std::vector<GeneratedLine>& lines, const LimitedLine& total,
                    xb::Amount coefficient, bool leftAsZero = false) {
    xb::Amount bases;
    for (const GeneratedLine& line : lines) {
        f.amount(line.base);
        f.scaled(line.percentage, 2, 4);
        f.amounts({line.deduction.pending, line.deduction.applied, leftAsZero ? xb::Amount() : line.deduction.left});
        bases += line.base;
    }
    f.amounts({bases, total.pending, total.applied, leftAsZero ? xb::Amount() : total.left});
    f.scaled(coefficient, 4, 7);
}

// Lines `first`..`last` of a section generated in the year: base at field
// n + baseOffset, percentage at n + percentageOffset, deduction at n +
// deductionOffset, the deductions under `limit`.
std::vector<GeneratedLine> generated(const SectionFields& s, int first, int last, int baseOffset,
                                     int percentageOffset, int deductionOffset, xb::Amount limit,
                                     LimitedLine& total) {
    const LimitedList applied =
        rules::applyLimitInOrder(s.list(first + deductionOffset, last - first + 1), limit);
    std::vector<GeneratedLine> lines;
    for (int n = first; n <= last; ++n)
        lines.push_back({s(n + baseOffset), s(n + percentageOffset), applied.lines[static_cast<size_t>(n - first)]});
    total = applied.total;
    return lines;
}

// The general group: "D1" lines 9-34 under D1 field 39, then "D2" lines 1-51
// under D2 field 64, which the D1 lines count against.
struct GeneralGroup {
    LimitedList d1, d2;
};
GeneralGroup generalGroup(const SectionFields& D1, const SectionFields& D2) {
    GeneralGroup g;
    g.d1 = rules::applyLimitInOrder(D1.list(11, 26), D1(39));
    g.d2 = rules::applyLimitInOrder(D2.list(3, 51), D2(64) - g.d1.total.applied);
    return g;
}

}  // namespace

void IMPSO15(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields D5(d, "D5"), A6(d, "A6"), D7(d, "D7");
    // Negative tax bases of earlier years under the offset applied.
    const LimitedList bases = rules::applyLimitInOrder(D5.list(3, 21), A6(27), true);
    for (const LimitedLine& line : bases.lines) f.line(line);
    f.line(bases.total);
    const xb::Amount negativeBase = rules::negativePart(A6(42));
    f.amounts({negativeBase, negativeBase});

    LimitedLine total;
    auto lines = generated(D7, 1, 7, 2, 24, 13, D7(41), total);
    writeGenerated(f, lines, total, D7(32));
    lines = generated(D7, 41, 43, 2, 12, 7, D7(57), total);
    writeGenerated(f, lines, total, D7(56));
    const LimitedList last = rules::applyLimitInOrder({D7(46)}, D7(58));
    f.line(last.lines.front());
    f.line(last.lines.front());
}

void IMPSO16(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields D8(d, "D8"), D3(d, "D3");
    f.zeros(72);
    LimitedLine total;
    auto lines = generated(D8, 1, 9, 2, 28, 16, D8(41), total);
    writeGenerated(f, lines, total, D8(40), true);
    lines = generated(D8, 10, 12, 2, 28, 16, D8(42), total);
    writeGenerated(f, lines, total, D8(40));
    const LimitedList last = rules::applyLimitInOrder(D8.list(15, 2), D8(43));
    for (const LimitedLine& line : last.lines) f.line(line);
    f.line(last.total);

    f.emptyAmounts(2), f.emptyAmounts(3), f.emptyAmounts(3);
    const LimitedList stored = rules::storedApplication(D3.list(16, 14), D3.list(46, 14));
    for (const LimitedLine& line : stored.lines) f.line(line);
    f.line(stored.total);
}

void IMPSO6B(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields D1(d, "D1"), D4(d, "D4");
    // The deductions with their own limit: the first line has no box for
    // what is left.
    const LimitedList own = rules::applyLimitInOrder(D1.list(4, 7), D1(38));
    for (size_t i = 0; i < own.lines.size(); ++i) {
        if (i == 0)
            f.amounts({own.lines[i].pending, own.lines[i].applied});
        else
            f.line(own.lines[i]);
    }
    f.line(own.total);

    // The Canary Islands deductions: six lines each with its own limit and
    // a seventh, as stored by the liquidation; then the group under its
    // limit.
    f.emptyAmounts(3);
    const LimitedList eachLimited = rules::storedApplication(D4.list(3, 6), D4.list(27, 6));
    for (const LimitedLine& line : eachLimited.lines) f.line(line);
    f.emptyAmounts(3);
    const LimitedList seventh = rules::storedApplication({D4(9)}, {D4(33)});
    f.line(seventh.lines.front());
    f.emptyAmounts(2), f.emptyAmounts(3), f.emptyAmounts(3), f.emptyAmounts(3);
    const LimitedList group = rules::applyLimitInOrder(D4.list(10, 15), D4(34));
    for (size_t i = 0; i < group.lines.size(); ++i) {
        if (i + 8 == 21) f.emptyAmounts(3);
        f.line(group.lines[i]);
    }
    f.line(plus(plus(eachLimited.total, seventh.total), group.total));
}

void IMPSO17(Program& p, const ReturnData& d) {
    PageFields f(p);
    const GeneralGroup g = generalGroup(SectionFields(d, "D1"), SectionFields(d, "D2"));
    for (size_t i = 0; i < g.d1.lines.size(); ++i) {
        if (i == 0)
            f.amounts({g.d1.lines[i].pending, g.d1.lines[i].applied});
        else
            f.line(g.d1.lines[i]);
    }
    for (size_t i = 0; i < 35; ++i) f.line(g.d2.lines[i]);
}

void IMPSO18(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields D2(d, "D2"), L4(d, "L4");
    const GeneralGroup g = generalGroup(SectionFields(d, "D1"), D2);
    LimitedLine lines13to50;
    for (int n = 13; n <= 50; ++n) lines13to50 = plus(lines13to50, g.d2.lines[static_cast<size_t>(n - 1)]);
    for (int n = 36; n <= 51; ++n) {
        f.line(g.d2.lines[static_cast<size_t>(n - 1)]);
        if (n == 44) f.emptyAmounts(45);
        if (n == 48) f.emptyAmounts(12);
        if (n == 50) f.line(lines13to50);
    }
    f.line(plus(g.d1.total, g.d2.total));

    // Research amounts of which 80 % is deductible, under the amount the
    // liquidation applied to them.
    f.emptyAmounts(4), f.emptyAmounts(4);
    const LimitedList research = rules::applyLimitInOrder(D2.list(65, 8), L4(18));
    for (int n = 63; n <= 70; ++n) {
        f.amount(D2(n - 7));
        f.line(research.lines[static_cast<size_t>(n - 63)]);
    }
    f.amount(D2.sum(56, 63));
    f.line(research.total);
}

void IMPSO8B(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields D3(d, "D3");
    const Workspace& ws = d.ws;
    f.amounts({D3(3), D3(33)});
    for (int n = 4; n <= 14; ++n) f.amounts({D3(n), D3(n + 30), D3(n) - D3(n + 30)});
    f.amounts({D3.sum(3, 14), D3.sum(33, 44), D3.sum(4, 14) - D3.sum(34, 44), D3(15)});
    f.emptyAmounts(40);

    const rules::ReserveLines r = rules::reserveLines(d.amount("A6").record(), adjust::a6::kLevellingAddBacks,
                                                      adjust::a6::kLevellingAddBacksApplied);
    f.amounts({r.claimed[1], r.applied[1], r.pending[1], r.claimed[2], r.applied[2], r.pending[2]});
    f.emptyAmounts(3);
    f.amounts({r.claimed[3], r.applied[3], r.pending[3], r.claimedTotal, r.appliedTotal, r.pendingTotal});
    f.emptyAmounts(4);
    f.amounts({ws.A_DIST2[5], ws.A_DIST2[5]});
    f.emptyAmounts(2), f.emptyAmounts(4);
    f.amounts({ws.A_DIST1[5], ws.A_DIST1[5]});
    f.emptyAmounts(2);
    const xb::Amount both = ws.A_DIST2[5] + ws.A_DIST1[5];
    f.amounts({both, both});
    f.emptyAmounts(2);
}

}  // namespace tav
