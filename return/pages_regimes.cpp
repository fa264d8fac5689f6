// The pages of special situations: the fiscal group (21), the Canary
// Islands reserve and cooperatives (22), mergers, split-offs and exchanges
// of shares (23), fiscal transparency (24, on as many sheets as its members
// need) and joint taxation (26).
#include "return/declarant_figures.h"
#include "return/pages_common.h"
#include "runtime/text.h"

namespace tav {

void IMPSO21(Program& p, const ReturnData& d) {
    PageFields f(p);
    const GroupData g = groupOf(d);
    f.amount(g.groupTurnover);
    for (size_t k = 0; k < 9; ++k) f.text(g.nifs[k], 9);
    f.amount(g.dominantTurnover);
    f.number(g.entities, 3);
    for (size_t k = 9; k < 14; ++k) f.text(g.nifs[k], 9);
    f.emptyAmounts(1);
    f.zeros(72);
}

void IMPSO22(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields D6(d, "D6"), CO(d, "CO"), L1(d, "L1"), D5(d, "D5");
    const bool cooperative = d.ws.M_REGTRIBU == "4";

    for (int n = 17; n <= 21; ++n) {
        f.amounts({D6(n), D6(n + 5), D6(n + 10)});
        if (n >= 18) f.amount(rules::canaryReserveLeft(D6(n), D6(n + 5), D6(n + 10)));
    }
    f.amounts({D6(32), D6(33)});
    if (cooperative) {
        for (int field : {3, 7, 4, 8, 5, 9, 30, 31, 10, 11, 17, 12, 18, 13, 19, 14, 20, 15, 16, 22, 23, 24})
            f.amount(CO(field));
    } else {
        f.emptyAmounts(22);
    }
    // A cooperative's negative tax amounts of earlier years under the
    // offset its liquidation applied.
    if (cooperative && d.amount("D5").exists()) {
        const rules::LimitedList offsets = rules::applyLimitInOrder(D5.list(3, 18), L1(14), true);
        for (const rules::LimitedLine& line : offsets.lines) f.line(line);
        f.line(offsets.total);
        const xb::Amount negativeTax = rules::negativePart(L1(22));
        f.amounts({negativeTax, negativeTax});
    } else {
        f.emptyAmounts(57);
        f.emptyAmounts(2);
    }
}

void IMPSO23(Program& p, const ReturnData& d) {
    PageDateFormat dates(p, kDateYearMonthDay);
    PageFields f(p);
    const Restructuring r = restructuringOf(d);
    auto emptyOperation = [&] { f.blanks(99), f.zeros(8), f.emptyAmounts(3); };
    if (r.present) {
        f.text(r.type, 1);
        f.text(r.firstNif, 9);
        f.text(r.firstName, 40);
        f.text(r.secondNif, 9);
        f.text(r.secondName, 40);
        f.date(r.date, 8, true);
        f.amounts({r.amounts[0], r.amounts[1], r.amounts[2]});
    } else {
        emptyOperation();
    }
    for (int k = 0; k < 4; ++k) emptyOperation();
}

void IMPSO24(Program& p, const ReturnData& d) {
    PageFields f(p);
    const Workspace& ws = d.ws;
    const SectionFields A1(d, "A1"), A6(d, "A6"), T2(d, "T2"), L2(d, "L2"), L4(d, "L4"), L5(d, "L5");
    const bool european = ws.M_TIPOTRAN == "4";
    const xb::Amount base = rules::partnersBase(A6(3), ws.M_TIPOTRAN);

    f.scaled(european ? xb::Decimal(0, 4) : ws.M_RESITRAN, 4, 7);
    f.amount(A1(3));
    f.emptyAmounts(1);
    f.amounts({A6(5) - A6(6), A6(42) - A6(11) + A6(12), A6(42)});
    if (base.sign() > 0 && !european) {
        for (int n = 5; n <= 8; ++n) {
            f.amount(T2(n + 10));
            f.scaled(T2(n + 2), 2, 5);
        }
        f.amounts({L2.sum(5, 11), L4(9)});
        f.emptyAmounts(1);
    } else {
        for (int k = 0; k < 4; ++k) f.zeros(22);
        f.emptyAmounts(3);
    }
    f.amounts({L5(4) + L5(23), T2(19), T2(20)});

    // The members, eleven to a sheet.
    const std::vector<std::string> members = rowsOf(d.text("T1"));
    const int sheet = static_cast<int>(p.MPAGACTU);
    auto at = [](const std::string& row, int from, int length) { return xb::padRight(xb::substr(row, from, length), length); };
    const size_t first = static_cast<size_t>((sheet - 1) * kPage24Members);
    for (size_t i = first; i < first + kPage24Members; ++i) {
        if (i >= members.size()) {
            f.blanks(9), f.text("0", 1), f.blanks(38), f.zeros(24);
            continue;
        }
        const std::string& m = members[i];
        const xb::Decimal coefficient = valueOf(at(m, 52, 8));
        f.zeroFilled(at(m, 1, 10), 9);
        f.flag(at(m, 62, 1) == "X");
        f.text(at(m, 60, 1), 1);
        f.text(european ? at(m, 61, 1) : std::string(), 1);
        f.text(at(m, 11, 25), 34);
        f.text(at(m, 40, 2), 2);
        f.amount(rules::partnerShare(base, coefficient));
        f.scaled(coefficient, 4, 7);
    }
    for (int k = 0; k < 11; ++k) f.blanks(22), f.zeros(68);
    if (members.size() > first + kPage24Members) p.MPAGCOMP = std::max<int64_t>(p.MPAGCOMP, sheet + 1);
}

rules::JointTaxation F_GRUPO11(const ReturnData& d) {
    return rules::JointTaxation(d.amount("TR").record(), d.amount("L5").record(), d.amount("L6").record());
}

void IMPSO26(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields TR(d, "TR");
    f.amounts({TR(3), TR(4)});
    f.amounts(TR.list(6, 5));
    for (int field = 11; field <= 15; ++field) f.scaled(TR(field), 0, 5);
    const rules::JointTaxation t = F_GRUPO11(d);
    auto row = [&](int r) {
        f.amounts({t.member(1, r), t.member(2, r), t.member(3, r), t.remainder(r), t.total(r)});
    };
    for (int r : {1, 2, 3, 4, 7, 9}) row(r);
    f.emptyAmounts(5);
    row(10), row(11);
    f.emptyAmounts(5), f.emptyAmounts(5);
    row(12);
    f.emptyAmounts(5), f.emptyAmounts(5);
}

// --- the writers by page code -------------------------------------------------

PageWriter pageWriter(std::string_view code) {
    static const struct {
        std::string_view code;
        PageWriter writer;
    } kWriters[] = {
        {"1 ", IMPSO1},   {"2 ", IMPSO2},   {"3 ", IMPSO3},   {"4 ", IMPSO4},   {"5 ", IMPSO5},
        {"6 ", IMPSO6},   {"7 ", IMPSO7},   {"8 ", IMPSO8},   {"10", IMPSO10},  {"11", IMPSO11},
        {"12", IMPSO12},  {"13", IMPSO13},  {"14", IMPSO14},  {"4B", IMPSO4B},  {"15", IMPSO15},
        {"16", IMPSO16},  {"6B", IMPSO6B},  {"17", IMPSO17},  {"18", IMPSO18},  {"8B", IMPSO8B},
        {"19", IMPSO19},  {"2B", IMPSO2B},  {"21", IMPSO21},  {"22", IMPSO22},  {"23", IMPSO23},
        {"24", IMPSO24},  {"26", IMPSO26},  {"D ", IMPSOD},
    };
    for (const auto& w : kWriters)
        if (w.code == code) return w.writer;
    return nullptr;
}

}  // namespace tav
