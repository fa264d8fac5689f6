// The packing of the group, restructuring and payment records, and which
// payment lines apply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/special_records.h"
#include "runtime/text.h"

namespace tav::rules {
namespace {

// Amounts are written in cents, with the digit separator before the last two digits marking the
// decimals, so 1234567'89 is 1,234,567.89 and -5'00 is -5.00.
Amount eur(int64_t cents) { return Amount::fromCents(cents); }
// Positions are 1-based: at(record, 67, 12) takes characters 67 to 78, the last twelve of a
// 78-character record.
std::string at(const std::string& record, int from, int width) { return xb::substr(record, from, width); }

TEST(GroupRecords, AmountsRightAlignedWithBothDecimalsAndReadBackUnchanged) {
    GroupData g;
    // Each identifier is nine characters, "B", seven copies of its own letter, then "1".
    // Identifier 1 is BAAAAAAA1 and identifier 8 is BHHHHHHH1, so an identifier written in the
    // wrong slot shows up in the comparison.
    for (int k = 1; k <= grupo::kIdentifiers; ++k) g.identifier[k] = "B" + std::string(7, static_cast<char>('A' + k - 1)) + "1";
    g.amount1 = eur(1234567'89);
    g.amount2 = eur(-5'00);
    g.number = 7;
    const std::vector<std::string> r = groupRecords(g);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(at(r[0], 1, 9), "BAAAAAAA1");
    // Identifier 7 starts at column 55 because 6 x 9 + 1 = 55, so seven identifiers fill columns 1
    // to 63 and identifier 8 opens the second record.
    EXPECT_EQ(at(r[0], 55, 9), "BGGGGGGG1") << "identifier 7 ends the first record";
    // The number field at columns 64 to 66 stays blank in the first record, because the number is
    // written only in the second.
    EXPECT_EQ(at(r[0], 64, 3), "   ");
    // Amounts are right-aligned in twelve columns with a point and two decimals, and a minus sign
    // goes directly before the digits.
    EXPECT_EQ(at(r[0], 67, 12), "  1234567.89");
    EXPECT_EQ(at(r[1], 1, 9), "BHHHHHHH1");
    EXPECT_EQ(at(r[1], 64, 3), "  7");
    EXPECT_EQ(at(r[1], 67, 12), "       -5.00");
    EXPECT_EQ(r[0].size(), 78u);

    const GroupData back = readGroup(r);
    EXPECT_EQ(back.identifier, g.identifier);
    EXPECT_EQ(back.amount1, eur(1234567'89));
    EXPECT_EQ(back.amount2, eur(-5'00));
    EXPECT_EQ(back.number, 7);
}

TEST(GroupRecords, MissingRecordsReadAsBlankAndZero) {
    // The test covers both no records and a one-character record. Reading must not fail when
    // fields lie past the end, and identifier 8, which sits in the second record, reads as nine
    // blanks.
    for (const std::vector<std::string>& records : {std::vector<std::string>{}, std::vector<std::string>{"X"}}) {
        const GroupData g = readGroup(records);
        EXPECT_EQ(g.identifier[8], std::string(9, ' '));
        EXPECT_TRUE(g.amount2.isZero());
        EXPECT_EQ(g.number, 0);
    }
}

TEST(RestructuringRecords, TypePartiesDateAndAmountsInTheirPositions) {
    RestructuringData f;
    // The type is one character placed before each party's nine-character id, so column 1 holds
    // the type and columns 2 to 10 hold the id.
    f.type = "B";
    f.partyId = {"A12345678", "B87654321"};
    f.partyName = {"TRANSMITENTE SA", "ADQUIRENTE SL"};
    // The date is written as dd-mm-yy in columns 56 to 63, so 2017-06-15 becomes 15-06-17.
    f.date = xb::Date::fromYmd(2017, 6, 15);
    // 999,999,999.99 fills all twelve columns, so the largest amount here leaves no room for a
    // sign.
    f.amount1 = eur(999999999'99);
    f.amount2 = eur(1'50);
    f.amount3 = eur(-2'00);
    const std::vector<std::string> r = restructuringRecords(f);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(at(r[0], 1, 10), "BA12345678");
    EXPECT_EQ(at(r[0], 11, 45), xb::padRight("TRANSMITENTE SA", 45));
    EXPECT_EQ(at(r[0], 56, 8), "15-06-17");
    EXPECT_EQ(at(r[0], 64, 12), "999999999.99");
    EXPECT_EQ(at(r[1], 1, 10), "BB87654321") << "the type is repeated";
    EXPECT_EQ(at(r[1], 56, 12), "        1.50");
    EXPECT_EQ(at(r[1], 68, 12), "       -2.00");
    EXPECT_EQ(r[1].size(), 79u) << "TEXTO must hold 79 characters";

    const RestructuringData back = readRestructuring(r);
    EXPECT_EQ(back.type, "B");
    EXPECT_EQ(back.partyId[1], "B87654321");
    EXPECT_EQ(xb::trim(back.partyName[0]), "TRANSMITENTE SA");
    EXPECT_EQ(back.date, f.date);
    EXPECT_EQ(back.amount1, f.amount1);
    EXPECT_EQ(back.amount3, f.amount3);
}

TEST(RestructuringRecords, AnEmptyDateIsKeptEmpty) {
    // A default-constructed record has an empty date. It is written with only its separators, "  -
    // -  ", and that pattern reads back as empty rather than as a parsed date.
    const std::vector<std::string> r = restructuringRecords(RestructuringData{});
    EXPECT_EQ(at(r[0], 56, 8), "  -  -  ");
    EXPECT_TRUE(readRestructuring(r).date.empty());
}

TEST(PaymentRecord, NinePartsJoinedIntoThirtySevenCharacters) {
    // An empty text gives every part as blanks of its own width, so paymentText can join the parts
    // without checking their lengths.
    PaymentParts parts = readPayment("");
    for (int k = 1; k <= kPaymentParts; ++k) EXPECT_EQ(parts[k], std::string(static_cast<size_t>(kPaymentPartWidth[k]), ' '));
    EXPECT_TRUE(xb::trim(paymentText(parts)).empty()) << "nothing given: no record";

    // The expected text below puts twelve blanks between "0049" and "5678", because the unset
    // parts 3 to 5 keep their blank widths.
    parts[1] = "21";
    parts[2] = "0049";
    parts[6] = "5678";
    parts[kPreviousReturnPart] = "2001234567890";
    parts[kCashPart] = "+";
    const std::string text = paymentText(parts);
    EXPECT_EQ(text, "210049            56782001234567890+ ");
    EXPECT_EQ(text.size(), 37u);
    EXPECT_EQ(readPayment(text), parts);
    // A text padded to eighty characters reads the same parts as the 37-character text, because
    // everything after position 37 is ignored.
    EXPECT_EQ(readPayment(text + std::string(43, ' '))[kRenouncePart], " ") << "TEXTO is 80 wide";
}

TEST(PaymentRecord, LinesThatApplyFollowTheAmountsToPayOrRefund) {
    struct Case {
        const char* what;
        int64_t state, territories;
        bool complementary;
        bool cash, renounce, previous;
    };
    // Each case gives the State amount and the territories amount in cents, then whether the
    // return is complementary, then the expected cash, renounce and previous-return flags. In the
    // fourth case, -1.00 owed by the State and 5.00 to the territories turn on both cash and
    // renounce. A complementary return needs the previous-return line even when both amounts are
    // zero.
    const std::vector<Case> cases = {
        {"1,200.00 to pay", 1200'00, 0, false, true, false, false},
        {"-300.00 to refund", -300'00, 0, false, false, true, false},
        {"nothing to pay or refund", 0, 0, false, false, false, false},
        {"the territories pay, the State refunds", -1'00, 5'00, false, true, true, false},
        {"complementary with an amount to pay", 1200'00, 0, true, true, false, true},
        {"complementary without amounts", 0, 0, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PaymentLines l = paymentLines(eur(c.state), eur(c.territories), c.complementary);
        EXPECT_EQ(l.cash, c.cash);
        EXPECT_EQ(l.renounce, c.renounce);
        EXPECT_EQ(l.previousReturn, c.previous);
    }
}

TEST(FinishingSummary, TheSixteenSubtractedAmountsOfL7) {
    OneBased<Amount, 70> l7;
    // Items 1 to 24 hold k euros and items 25 to 70 stay zero. Items 1, 2, 11, 12 and 21 to 24 are
    // nonzero, so if any of them were counted, the total would move away from 184 euros.
    for (int k = 1; k <= 24; ++k) l7[k] = eur(k * 100);
    // 3..10 and 13..20: (3+..+10) + (13+..+20) = 52 + 132 euros.
    EXPECT_EQ(subtractedTotal(l7), eur((52 + 132) * 100));
}

}  // namespace
}  // namespace tav::rules
