// The pages of special situations: the fiscal group (21), the Canary
// Islands reserve and cooperatives (22), mergers, split-offs and exchanges
// of shares (23), fiscal transparency (24, on as many sheets as its members
// need) and joint taxation (26).
#include "return/declarant_figures.h"
#include "return/pages_common.h"
#include "return/regime_figures.h"
#include "runtime/text.h"

namespace tav {

void IMPSO21(Program& p, const ReturnData& d) {
    PageFields f(p);
    const GroupData g = groupOf(d);
    f.amount(g.groupTurnover);
    // The fourteen NIFs of the group go out in two runs, nine before the dominant entity's
    // turnover and entity count and five after, each cut or padded to 9 characters.
    for (size_t k = 0; k < 9; ++k) f.text(g.nifs[k], 9);
    f.amount(g.dominantTurnover);
    f.number(g.entities, 3);
    for (size_t k = 9; k < 14; ++k) f.text(g.nifs[k], 9);
    f.emptyAmounts(1);
    f.zeros(72);
}

void IMPSO22(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields CO(d, "CO");
    const Page22Figures fig = page22Figures(d);

    for (const Page22Figures::ReserveLine& line : fig.reserve) {
        f.amounts({line.endowment, line.investedBefore, line.investedThisYear});
        // Only reserve lines from the second on carry hasLeft, so the first line writes three
        // amounts and the other four write four each.
        if (line.hasLeft) f.amount(line.left);
    }
    f.amounts({fig.advancedInvestment, fig.advancedInvestmentThisYear});
    if (fig.cooperative) {
        // The table has 24 slots, two of which are 0 and get no box, so a cooperative writes 22
        // amounts, the same count the else branch writes as empty.
        for (const CooperativeLine& line : kCooperativeLines)
            for (int field : {line.cooperative, line.other})
                if (field != 0) f.amount(CO(field));
    } else {
        f.emptyAmounts(22);
    }
    // A cooperative's negative tax amounts of earlier years under the
    // offset its liquidation applied.
    if (fig.offsets) {
        for (const rules::LimitedLine& line : fig.negativeTaxAmounts.lines) f.line(line);
        f.line(fig.negativeTaxAmounts.total);
        f.amounts({fig.negativeTaxOfYear, fig.negativeTaxOfYear});
    } else {
        f.emptyAmounts(57);
        f.emptyAmounts(2);
    }
}

void IMPSO23(Program& p, const ReturnData& d) {
    PageDateFormat dates(p, kDateYearMonthDay);
    PageFields f(p);
    const Restructuring r = restructuringOf(d);
    // One empty operation is 99 blanks, 8 zeros and three empty amounts: the 1+9+40+9+40
    // characters of text, the 8-character date and the three amounts a present operation writes.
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
    // Four further operation slots are always written empty after the first, so the page's length
    // does not depend on the data.
    for (int k = 0; k < 4; ++k) emptyOperation();
}

void IMPSO24(Program& p, const ReturnData& d) {
    PageFields f(p);
    const Page24Figures fig = page24Figures(d);

    f.scaled(fig.residentCoefficient, 4, 7);
    f.amount(fig.accountingResult);
    f.emptyAmounts(1);
    f.amounts({fig.capitalisationPending, fig.baseBeforeLevelling, fig.taxBase});
    if (fig.nonResidentShares) {
        for (size_t k = 0; k < 4; ++k) {
            f.amount(fig.nonResidentAmounts[k]);
            f.scaled(fig.nonResidentPercentages[k], 2, 5);
        }
        f.amounts({fig.deductionsInFull, fig.limitedDeductions});
        f.emptyAmounts(1);
    } else {
        for (int k = 0; k < 4; ++k) f.zeros(22);
        f.emptyAmounts(3);
    }
    f.amounts({fig.paymentsOnAccount, fig.entityResult, fig.distributedProfits});

    // The members, eleven to a sheet.
    const int sheet = static_cast<int>(p.MPAGACTU);
    // MPAGACTU is the 1-based sheet being written, so sheet 1 starts at member 0 and sheet 2 at
    // member kPage24Members.
    const size_t first = static_cast<size_t>((sheet - 1) * kPage24Members);
    for (size_t i = first; i < first + kPage24Members; ++i) {
        if (i >= fig.members.size()) {
            // A slot past the last member is filled with blanks, a "0" and zeros, so every sheet
            // carries the same number of member slots.
            f.blanks(9), f.text("0", 1), f.blanks(38), f.zeros(24);
            continue;
        }
        const Page24Figures::Member& m = fig.members[i];
        f.zeroFilled(memberText(m, 1, 10), 9);
        f.flag(memberText(m, 62, 1) == "X");
        f.text(memberText(m, 60, 1), 1);
        // Position 61 of the row is written only for a European grouping; other types get a blank
        // there.
        f.text(fig.european ? memberText(m, 61, 1) : std::string(), 1);
        f.text(memberText(m, 11, 25), 34);
        f.text(memberText(m, 40, 2), 2);
        f.amount(m.share);
        f.scaled(m.coefficient, 4, 7);
    }
    for (int k = 0; k < 11; ++k) f.blanks(22), f.zeros(68);
    // When members remain beyond this sheet, MPAGCOMP asks the run for the next sheet; std::max
    // keeps a higher value already set.
    if (fig.members.size() > first + kPage24Members) p.MPAGCOMP = std::max<int64_t>(p.MPAGCOMP, sheet + 1);
}

rules::JointTaxation F_GRUPO11(const ReturnData& d) {
    // A missing section yields its all-zero record, so the table is built even without "TR", "L5"
    // or "L6".
    return rules::JointTaxation(d.amount("TR").record(), d.amount("L5").record(), d.amount("L6").record());
}

void IMPSO26(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields TR(d, "TR");
    const Page26Figures fig = page26Figures(d);
    f.amounts({fig.firstAmount, fig.secondAmount});
    f.amounts(std::vector<xb::Amount>(fig.volumes.begin(), fig.volumes.end()));
    for (int field = 11; field <= 15; ++field) f.scaled(TR(field), 0, 5);
    const rules::JointTaxation& t = fig.table;
    // Each row writes five amounts: members 1 to 3, the remainder and the total of that table row.
    auto row = [&](int r) {
        f.amounts({t.member(1, r), t.member(2, r), t.member(3, r), t.remainder(r), t.total(r)});
    };
    for (int r : {1, 2, 3, 4, 7, 9}) row(r);
    // Empty five-amount blocks keep rows 10, 11 and 12 at their places in the record.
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
    // Codes match exactly, trailing blank included, so "1" without its blank finds no writer.
    for (const auto& w : kWriters)
        if (w.code == code) return w.writer;
    // Callers get null for an unknown code and have to test it before calling.
    return nullptr;
}

}  // namespace tav
