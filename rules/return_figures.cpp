/*
 * Computes the figures the return derives from its stored amount records: the box sequences of the
 * statement pages, totals, the distribution of the result, the equity grid, the correction totals,
 * the tax-base steps, reserve and limited lists, transparency shares, the joint-taxation work
 * table and the settlement block. Each free function works only on what it is passed and keeps
 * nothing between calls. ChangesInEquity and JointTaxation are filled once when constructed and
 * then only read through const accessors. Records are indexed from 1, while the adjust::Three
 * element lists are indexed from 0.
 */
#include "rules/return_figures.h"

#include <algorithm>
#include <stdexcept>

namespace tav::rules {

namespace {

namespace a6 = adjust::a6;

// Clamps at zero, so a negative distribution line or limit counts as 0.
Amount notBelowZero(Amount a) { return a.sign() < 0 ? Amount() : a; }

// Elements `from` to `to` of a record added up, leaving out `except`.
Amount sumExcept(const AmountRecord& r, int from, int to, std::initializer_list<int> except = {}) {
    Amount total;
    for (int k = from; k <= to; ++k)
        if (std::find(except.begin(), except.end(), k) == except.end()) total += r[k];
    return total;
}

Amount sumOfThree(const AmountRecord& r, const adjust::Three& elements) {
    Amount total;
    for (int k : elements) total += r[k];
    return total;
}

}  // namespace

Amount stillPending(Amount claimed, Amount applied) { return applied < claimed ? claimed - applied : Amount(); }

Amount negativePart(Amount amount) { return amount.sign() < 0 ? -amount : Amount(); }

// --- the statements -----------------------------------------------------

std::vector<Amount> figuresInFormOrder(std::string_view sequence, const Amount* elements, int count) {
    // Maps a 1-based element number onto the 0-based pointer and throws std::out_of_range outside
    // 1..count.
    auto element = [&](int k) {
        if (k < 1 || k > count)
            throw std::out_of_range("element " + std::to_string(k) + " of a page of " + std::to_string(count));
        return elements[k - 1];
    };
    // Accepts only ASCII digits. An empty string gives 0, which element() rejects, so a stray '+'
    // throws; a bare "Z" adds no boxes.
    auto number = [](std::string_view digits) {
        int n = 0;
        for (char ch : digits) {
            if (ch < '0' || ch > '9') throw std::invalid_argument("not a box of the form: " + std::string(digits));
            n = n * 10 + (ch - '0');
        }
        return n;
    };
    std::vector<Amount> figures;
    size_t start = 0;
    while (start < sequence.size()) {
        // Items split on ';', the last running to the end. Surrounding spaces are trimmed and
        // empty items, such as one after a trailing ';', are skipped.
        size_t end = sequence.find(';', start);
        if (end == std::string_view::npos) end = sequence.size();
        std::string_view item = sequence.substr(start, end - start);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        start = end + 1;
        if (item.empty()) continue;
        if (item.front() == 'Z') {
            figures.insert(figures.end(), static_cast<size_t>(number(item.substr(1))), Amount());
        } else if (item.front() == 'S') {
            // For "S4-9" the digits before '-' give 4 and those after give 9, summed inclusive.
            // Without '-', the second read covers the whole item and throws std::invalid_argument.
            const size_t dash = item.find('-');
            const int from = number(item.substr(1, dash - 1)), to = number(item.substr(dash + 1));
            Amount total;
            for (int k = from; k <= to; ++k) total += element(k);
            figures.push_back(total);
        } else {
            Amount total;
            size_t at = 0;
            // Trace of "4+5+6": reads 4 up to the first '+', then 5, then 6 up to the end, and
            // stops once `at` passes the size. A lone "7" is a sum of one element.
            while (at <= item.size()) {
                size_t plus = item.find('+', at);
                if (plus == std::string_view::npos) plus = item.size();
                total += element(number(item.substr(at, plus - at)));
                at = plus + 1;
            }
            figures.push_back(total);
        }
    }
    return figures;
}

Amount totalAssets(const OneBased<Amount, 21>& assets) { return sumOf(assets, 1, 21); }

Amount totalEquityAndLiabilities(const OneBased<Amount, 32>& equityAndLiabilities) {
    return sumOf(equityAndLiabilities, 1, 32);
}

Amount resultOfTheYear(const OneBased<Amount, 50>& profitAndLoss) { return sumOf(profitAndLoss, 1, 50); }

Distribution distributionOfResult(const OneBased<Amount, 13>& dist) {
    Distribution d;
    for (int k = 1; k <= 11; ++k) d.line[k] = notBelowZero(dist[k]);
    d.toDistribute = sumOf(d.line, 1, 3);
    d.toReserves = sumOf(d.line, 4, 6);
    d.undistributed = notBelowZero(d.toDistribute - sumOf(d.line, 4, 11));
    return d;
}

ChangesInEquity ChangesInEquity::currentYear(const AmountRecord& ec3, const AmountRecord& ec4) {
    Cells cells;
    // EC3 fills cells 1-60 (columns 1-6) and EC4 fills cells 61-110 (columns 7-11), 110 being 10 ×
    // 11.
    for (int k = 1; k <= 60; ++k) cells[k] = ec3[k];
    for (int k = 1; k <= 50; ++k) cells[60 + k] = ec4[k];
    return ChangesInEquity(cells);
}

Amount ChangesInEquity::rowTotal(int row) const {
    Amount total;
    for (int c = 1; c <= kColumns; ++c) total += cell(row, c);
    return total;
}

Amount ChangesInEquity::group(int fromRow, int toRow, int column) const {
    Amount total;
    for (int r = fromRow; r <= toRow; ++r) total += cell(r, column);
    return total;
}

Amount ChangesInEquity::groupTotal(int fromRow, int toRow) const {
    Amount total;
    for (int r = fromRow; r <= toRow; ++r) total += rowTotal(r);
    return total;
}

// --- the corrections to the accounting result ---------------------------

Amount resultBeforeIncomeTax(Amount accountingResult, const AmountRecord& a1) {
    // Example: an accounting result of 800 with an increase of 200 and a decrease of 0 on that
    // line gives 1000.
    return accountingResult + a1[adjust::kIncomeTaxLine] - a1[adjust::decreaseOf(adjust::kIncomeTaxLine)];
}

Corrections correctionsOfTheYear(const AmountRecord& a1, const AmountRecord& a2, const AmountRecord& a3,
                                 const AmountRecord& a4, const AmountRecord& a6) {
    Corrections c;
    // "A1": lines 3-14 (the income-tax line apart); "A2" to "A4": the lines
    // the form has boxes for; "A3" lines 15 and 16 are shown apart but
    // counted; "A6": the increases and decreases outside the base limits.
    c.increases = sumExcept(a1, 3, 14) + sumExcept(a2, 2, 16, {9}) + sumExcept(a3, 2, 14, {7}) + a3[15] +
                  a3[16] + a6[a6::kOtherIncrease] + a6[a6::kLimitedIncrease] + sumExcept(a4, 2, 16, {8});
    // Each decrease range sits twenty elements after its increase range, as A3 35 and 36 do after
    // 15 and 16. The A1 ranges start past elements 2 and 22, the income-tax pair that
    // resultBeforeIncomeTax handles.
    c.decreases = sumExcept(a1, 23, 34) + sumExcept(a2, 22, 36, {30, 32, 34}) + sumExcept(a3, 22, 34, {28, 29}) +
                  a3[35] + a3[36] + a6[a6::kOtherDecrease] + a6[a6::kCooperativeApplied] +
                  a6[a6::kLimitedApplied] + sumExcept(a4, 22, 36);
    return c;
}

TaxBaseSteps taxBaseSteps(const AmountRecord& a6) {
    TaxBaseSteps s;
    s.taxBase = a6[a6::kTaxBase];
    s.capitalisationReserve = sumOfThree(a6, a6::kCapitalisationApplied);
    s.offsetApplied = a6[a6::kOffsetApplied];
    s.levellingAddedBack = sumOfThree(a6, a6::kLevellingAddBacksApplied);
    s.levellingReduction = sumOfThree(a6, a6::kLevellingReductionsApplied);
    // Works back from the tax base. Example: a base of 1000 with 200 of levelling added back and
    // 50 reduced gives 850 before levelling; adding 100 of capitalisation reserve and 300 of
    // offset gives 1250.
    s.beforeLevelling = s.taxBase - s.levellingAddedBack + s.levellingReduction;
    s.beforeReservesAndOffset = s.beforeLevelling + s.capitalisationReserve + s.offsetApplied;
    return s;
}

ReserveLines reserveLines(const AmountRecord& a6, const adjust::Three& claimed, const adjust::Three& applied) {
    ReserveLines r;
    for (int i = 1; i <= 3; ++i) {
        // The Three lists are 0-based while the result arrays are 1-based, hence i - 1.
        r.claimed[i] = a6[claimed[static_cast<size_t>(i - 1)]];
        r.applied[i] = a6[applied[static_cast<size_t>(i - 1)]];
        r.pending[i] = stillPending(r.claimed[i], r.applied[i]);
        r.claimedTotal += r.claimed[i];
        r.appliedTotal += r.applied[i];
        // pendingTotal adds the clamped lines, so it can differ from claimed less applied. Lines
        // of 100/150 and 100/0 give 100 pending, not 50.
        r.pendingTotal += r.pending[i];
    }
    return r;
}

// --- a limit applied in list order ---------------------------------------

LimitedList applyLimitInOrder(const std::vector<Amount>& pending, Amount limit, bool onlyPositive) {
    LimitedList list;
    Amount left = notBelowZero(limit);
    for (Amount p : pending) {
        LimitedLine line;
        // Example with limit 600 over 300, 500, -40, 200: applied comes to 300, 300, 0, 0 and left
        // to 0, 200, -40, 200, with limitLeft 0. With onlyPositive the -40 line is all zeros.
        if (p.sign() > 0) {
            line.pending = p;
            line.applied = std::min(p, left);
            left -= line.applied;
        } else if (!onlyPositive) {
            line.pending = p;
        }
        line.left = line.pending - line.applied;
        list.total.pending += line.pending;
        list.total.applied += line.applied;
        list.total.left += line.left;
        // Every input yields a line, even an all-zero one, so lines stay aligned with `pending`.
        list.lines.push_back(line);
    }
    list.limitLeft = left;
    return list;
}

LimitedList storedApplication(const std::vector<Amount>& pending, const std::vector<Amount>& applied) {
    LimitedList list;
    for (size_t i = 0; i < pending.size(); ++i) {
        // Lines missing from a shorter applied list count as 0, and extra applied entries are
        // ignored. Left falls below 0 wherever applied exceeds pending.
        const Amount a = i < applied.size() ? applied[i] : Amount();
        const LimitedLine line{pending[i], a, pending[i] - a};
        list.total.pending += line.pending;
        list.total.applied += line.applied;
        list.total.left += line.left;
        list.lines.push_back(line);
    }
    return list;
}

// --- the Canary Islands reserve ----------------------------------------------

Amount canaryReserveLeft(Amount reserve, Amount used, Amount invested) { return reserve - used - invested; }

// --- fiscal transparency --------------------------------------------------

Amount partnersBase(Amount openingResult, std::string_view transparencyType) {
    // A zero or positive result passes for every type. A negative one survives only for types "3"
    // and "4": -500 gives 0 for type "1" but -500 for "3".
    if (openingResult.sign() < 0 && transparencyType != "3" && transparencyType != "4") return Amount();
    return openingResult;
}

Amount partnerShare(Amount base, Decimal coefficient) { return base.percent(coefficient); }

// --- joint taxation ----------------------------------------------------------

namespace {

// __int128 is a GCC/Clang extension, hence __extension__. It holds cents times a mantissa beyond
// 64 bits.
__extension__ using Wide = __int128;

// total × part / whole, to cents (half away from zero), for percentages
// of the same scale.
Amount proportion(Amount total, Decimal part, Decimal whole) {
    const int scale = std::max(part.scale(), whole.scale());
    const Wide p = part.rescaled(scale).mantissa();
    const Wide w = whole.rescaled(scale).mantissa();
    Wide num = static_cast<Wide>(total.cents()) * p;
    // Division truncates toward zero, and the remainder decides the rounding. Example: 1 cent × 50
    // / 100 leaves quotient 0 with a remainder of half the divisor, so it rounds away from zero to
    // 1 cent. 100.00 × 25.5 / 100 gives exactly 25.50.
    Wide q = num / w;
    Wide r = num % w;
    if (r < 0) r = -r;
    const Wide aw = w < 0 ? -w : w;
    if (2 * r >= aw) q += ((num < 0) != (w < 0)) ? -1 : 1;
    return Amount::fromCents(static_cast<int64_t>(q));
}

}  // namespace

JointTaxation::JointTaxation(const AmountRecord& tr, const AmountRecord& l5, const AmountRecord& l6) {
    // Record fields are element + 2; the table below is given in fields.
    auto TR = [&](int field) { return tr[field - 2]; };
    auto L5 = [&](int field) { return l5[field - 2]; };
    auto L6 = [&](int field) { return l6[field - 2]; };
    auto& c = cells_;

    // 1. The territories' percentages, stored × 100.
    Decimal sum(0, 2);
    for (int t = 1; t <= 4; ++t) {
        // A stored 2550.00 is 255000 cents, read at scale 4 as 25.5000.
        percentages_[t] = Decimal(TR(10 + t).cents(), 4);  // the stored value / 100
        sum = sum + percentages_[t];
    }
    percentages_[5] = sum;
    // 2. The share to split, and each member's part of it.
    c[49] = L5(6);
    // Only territories 1-3 have member columns (row 1 at cells 1, 13 and 25), so the fourth
    // territory's part falls into the remainder. Example: 1000.00 at 50, 30, 10, 10 gives 500, 300
    // and 100, leaving 100. A zero sum skips proportion's division entirely.
    if (!sum.isZero())
        for (int m = 1; m <= 3; ++m) c[12 * (m - 1) + 1] = proportion(c[49], percentages_[m], sum);
    // 3. What the three members leave.
    c[37] = c[49] - c[1] - c[13] - c[25];
    // 4. The total column.
    for (int k = 0; k < 3; ++k) {
        // The total column, rows 7 and 12 included (cells 55 and 60), is read from L5 rather than
        // computed from its rows.
        c[50 + k] = L5(10 + k);
        c[57 + k] = L5(18 + k);
    }
    c[53] = L5(26);
    c[54] = L5(27);
    c[55] = L5(14);
    c[56] = L5(29);
    c[60] = L5(22);
    // 5. The members' own figures.
    for (int k = 0; k < 5; ++k) {
        // Each member reads nine consecutive L6 fields, five for rows 2-6 and four for rows 8-11.
        // The members start ten fields apart: fields 4, 14 and 24.
        c[2 + k] = L6(4 + k);
        c[14 + k] = L6(14 + k);
        c[26 + k] = L6(24 + k);
    }
    for (int k = 0; k < 4; ++k) {
        c[8 + k] = L6(9 + k);
        c[20 + k] = L6(19 + k);
        c[32 + k] = L6(29 + k);
    }
    // 6. Each member's result and amount to pay.
    for (int b : {0, 12, 24}) {
        c[b + 7] = c[b + 1] - c[b + 2] - c[b + 3] - c[b + 4] - c[b + 5] - c[b + 6];
        c[b + 12] = c[b + 7] + c[b + 8] + c[b + 9] + c[b + 10] + c[b + 11];
    }
    // 7. The remainder of every row, its result and amount to pay from its
    // own rows.
    for (int row = 1; row <= kRows; ++row) c[36 + row] = c[48 + row] - c[row] - c[12 + row] - c[24 + row];
    c[43] = c[37] - c[38] - c[39] - c[40] - c[41] - c[42];
    c[48] = c[43] + c[44] + c[45] + c[46] + c[47];
    for (int k = 61; k <= 65; ++k) c[k] = Amount::fromDecimal(percentages_[k - 60]);
}

// --- kind of return and payment ---------------------------------------------

Settlement settlementOf(Amount result, const PaymentChoices& choices) {
    Settlement s;
    if (result.sign() < 0) {
        s.refund = -result;
        // Renounce is checked before the section, so it wins when both hold. With neither, the
        // refund is cleared and every kind stays blank.
        if (choices.renounce) {
            s.kind = s.refundKind = 'R';
        } else if (choices.present) {
            s.kind = s.refundKind = 'D';
            s.refundAccount = true;
        } else {
            s.refund = Amount();  // no way to refund it: the block stays blank
        }
    } else if (result.sign() > 0) {
        s.payment = result;
        // Cash is checked before the account. With neither, the payment amount stays set but both
        // kinds stay blank.
        if (choices.cash) {
            s.kind = 'I';
            s.paymentKind = 'H';
        } else if (choices.present) {
            s.kind = 'U';
            s.paymentKind = 'U';
            s.paymentAccount = true;
        }
    } else {
        // A result of exactly 0 is kind 'N' whatever the choices.
        s.kind = 'N';
        s.nothingDue = true;
    }
    return s;
}

}  // namespace tav::rules
