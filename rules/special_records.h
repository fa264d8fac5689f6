#pragma once
// The text records of the group data ("GR"), of a restructuring ("FU") and
// of the payment data ("BA"): what they hold and how it is packed into
// TEXTO, for the screens that enter them and the pages that print them.
// Amounts are packed right-aligned with 2 decimals and read back with VAL.
#include <array>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/number.h"
#include "store/one_based.h"
#include "store/special_sections.h"

namespace tav::rules {

using xb::Amount;

// --- "GR" ------------------------------------------------------------------
struct GroupData {
    OneBased<std::string, grupo::kIdentifiers> identifier;  // 9 characters each
    Amount amount1, amount2;
    int64_t number = 0;
};
// From the first two records of the section (fewer when missing).
GroupData readGroup(const std::vector<std::string>& records);
std::vector<std::string> groupRecords(const GroupData& g);

// --- "FU" ------------------------------------------------------------------
struct RestructuringData {
    std::string type = " ";  // "A", "B", "C" or blank
    std::array<std::string, 2> partyId{"", ""};    // 9 characters
    std::array<std::string, 2> partyName{"", ""};  // 45 characters
    xb::Date date;
    Amount amount1, amount2, amount3;
};
RestructuringData readRestructuring(const std::vector<std::string>& records);
std::vector<std::string> restructuringRecords(const RestructuringData& f);

// --- "BA" ------------------------------------------------------------------
// The nine parts of the screen, in the order they are packed: the IBAN
// check digits, five groups of four digits, the number of the previous
// return, the cash flag and the renouncement flag.
inline constexpr int kPaymentParts = 9;
inline constexpr int kPaymentPartWidth[kPaymentParts + 1] = {0, 2, 4, 4, 4, 4, 4, 13, 1, 1};
inline constexpr int kPreviousReturnPart = 7;
inline constexpr int kCashPart = 8;
inline constexpr int kRenouncePart = 9;
using PaymentParts = OneBased<std::string, kPaymentParts>;
// Blank parts when the text is empty; each part exactly its width.
PaymentParts readPayment(const std::string& text);
// The parts joined (37 characters); all blank when nothing was given, and
// then the record is not kept.
std::string paymentText(const PaymentParts& parts);

// Which lines of the payment screen apply: the cash payment when the State
// or the territories have an amount to pay, the renouncement when either
// has one to refund, the previous return of a complementary declaration.
struct PaymentLines {
    bool cash = false, renounce = false, previousReturn = false;
};
PaymentLines paymentLines(Amount stateResult, Amount territoriesResult, bool complementary);

// --- The finishing summary -----------------------------------------------------
// The total of the sixteen amounts subtracted of "L7".
Amount subtractedTotal(const OneBased<Amount, 70>& l7);

}  // namespace tav::rules
