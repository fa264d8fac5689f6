/*
 * Converts the fixed-width text records of the group, restructuring and payment sections to and
 * from their structs. It also derives which payment lines apply and the subtracted total of L7.
 * Readers pad each record to 80 characters, treat a missing record as spaces and cut fields by
 * 1-based position. Writers concatenate the fields in the same positional order, so a written
 * record reads back into the same fields. Compile-time checks tie the payment screen's part widths
 * to the section's positions.
 */
#include "rules/special_records.h"

#include "runtime/text.h"
#include "store/liquidation_sections.h"
#include "store/payment_section.h"

namespace tav::rules {

namespace {

// The parts of the payment screen pack into the positions of the section.
constexpr int partsEnd(int last) {
    int end = 0;
    for (int k = 1; k <= last; ++k) end += kPaymentPartWidth[k];
    return end;
}
// These fail the build unless parts 1-6 end exactly where the IBAN ends, the previous-return part
// ends where its field ends, and the cash and renounce parts end at their positions. The
// width-based splitting in readPayment and paymentText relies on this.
static_assert(partsEnd(6) == payment::kIbanFrom - 1 + payment::kIbanLength);
static_assert(partsEnd(kPreviousReturnPart) == payment::kPreviousReturnFrom - 1 + payment::kPreviousReturnLength);
static_assert(partsEnd(kCashPart) == payment::kCash && partsEnd(kRenouncePart) == payment::kRenounce);

// Stored dates of text sections are always day-month-two-digit year.
const xb::DateFormat& sectionDates() {
    static const xb::DateFormat fmt;
    return fmt;
}

// A record past the end reads as `width` spaces. A short record is padded to 80 first, so a field
// beyond its text comes back blank rather than cut short.
std::string field(const std::vector<std::string>& records, size_t r, int from, int width) {
    if (r >= records.size()) return std::string(static_cast<size_t>(width), ' ');
    return xb::substr(xb::padRight(records[r], 80), from, width);
}

Amount amountAt(const std::vector<std::string>& records, size_t r, int from, int width) {
    return Amount::fromDecimal(xb::val(field(records, r, from, width)));
}

// Writes the amount with two decimals in `width` characters, the field amountAt reads back.
std::string packed(Amount a, int width) { return xb::str(a, width, 2); }

}  // namespace

GroupData readGroup(const std::vector<std::string>& records) {
    GroupData g;
    for (int k = 1; k <= grupo::kIdentifiers; ++k) {
        // The first kIdentifiersPerRecord identifiers fill record 0 and the rest fill record 1.
        // For example, identifier kIdentifiersPerRecord + 1 takes place 0 of record 1.
        const size_t r = k <= grupo::kIdentifiersPerRecord ? 0 : 1;
        const int place = (k - 1) % grupo::kIdentifiersPerRecord;
        g.identifier[k] = field(records, r, 1 + place * grupo::kIdentifierWidth, grupo::kIdentifierWidth);
    }
    g.amount1 = amountAt(records, 0, grupo::kAmountFrom, grupo::kAmountWidth);
    g.amount2 = amountAt(records, 1, grupo::kAmountFrom, grupo::kAmountWidth);
    g.number = xb::val(field(records, 1, grupo::kNumberFrom, grupo::kNumberWidth)).wholePart();
    return g;
}

std::vector<std::string> groupRecords(const GroupData& g) {
    std::vector<std::string> out(2);
    for (int k = 1; k <= grupo::kIdentifiers; ++k)
        out[k <= grupo::kIdentifiersPerRecord ? 0 : 1] += xb::padRight(g.identifier[k], grupo::kIdentifierWidth);
    // The blank run stands in record 0 where record 1 carries the number. Both amounts are then
    // written after the same-width gap.
    out[0] += std::string(grupo::kNumberWidth, ' ') + packed(g.amount1, grupo::kAmountWidth);
    out[1] += xb::str(g.number, grupo::kNumberWidth) + packed(g.amount2, grupo::kAmountWidth);
    return out;
}

RestructuringData readRestructuring(const std::vector<std::string>& records) {
    RestructuringData f;
    // The type is read from record 0 only, though restructuringRecords writes it at the head of
    // both records.
    f.type = field(records, 0, fusion::kTypeFrom, 1);
    for (size_t r = 0; r < 2; ++r) {
        f.partyId[r] = field(records, r, fusion::kPartyIdFrom, fusion::kPartyIdWidth);
        f.partyName[r] = field(records, r, fusion::kPartyNameFrom, fusion::kPartyNameWidth);
    }
    // The date and amount1 come from record 0, while amounts 2 and 3 come from record 1.
    f.date = xb::ctod(field(records, 0, fusion::kDateFrom, fusion::kDateWidth), sectionDates());
    f.amount1 = amountAt(records, 0, fusion::kAmount1From, fusion::kAmountWidth);
    f.amount2 = amountAt(records, 1, fusion::kAmount2From, fusion::kAmountWidth);
    f.amount3 = amountAt(records, 1, fusion::kAmount3From, fusion::kAmountWidth);
    return f;
}

std::vector<std::string> restructuringRecords(const RestructuringData& f) {
    std::vector<std::string> out(2);
    for (size_t r = 0; r < 2; ++r)
        out[r] = xb::padRight(f.type, 1) + xb::padRight(f.partyId[r], fusion::kPartyIdWidth) +
                 xb::padRight(f.partyName[r], fusion::kPartyNameWidth);
    out[0] += xb::dtoc(f.date, sectionDates()) + packed(f.amount1, fusion::kAmountWidth);
    out[1] += packed(f.amount2, fusion::kAmountWidth) + packed(f.amount3, fusion::kAmountWidth);
    return out;
}

PaymentParts readPayment(const std::string& text) {
    PaymentParts parts;
    // Text shorter than kRenounce is padded with spaces, so a short stored section still yields
    // full-width parts up to that position.
    const std::string padded = xb::padRight(text, payment::kRenounce);
    int from = 1;
    for (int k = 1; k <= kPaymentParts; ++k) {
        parts[k] = xb::substr(padded, from, kPaymentPartWidth[k]);
        from += kPaymentPartWidth[k];
    }
    return parts;
}

std::string paymentText(const PaymentParts& parts) {
    std::string text;
    // Each part is cut to its width and then padded to it, so every part keeps the position
    // readPayment expects.
    for (int k = 1; k <= kPaymentParts; ++k) text += xb::padRight(xb::left(parts[k], kPaymentPartWidth[k]), kPaymentPartWidth[k]);
    return text;
}

PaymentLines paymentLines(Amount stateResult, Amount territoriesResult, bool complementary) {
    PaymentLines lines;
    // One positive and one negative result set both flags. Two zero results set neither.
    lines.cash = stateResult.sign() > 0 || territoriesResult.sign() > 0;
    lines.renounce = stateResult.sign() < 0 || territoriesResult.sign() < 0;
    lines.previousReturn = complementary;
    return lines;
}

Amount subtractedTotal(const OneBased<Amount, 70>& l7) {
    Amount total;
    // Adds the two inclusive element runs of L7, each given as its first and last element.
    for (const auto& run : {liq::l7::kFirstColumn, liq::l7::kSecondColumn})
        for (int k = run[0]; k <= run[1]; ++k) total += l7[k];
    return total;
}

}  // namespace tav::rules
