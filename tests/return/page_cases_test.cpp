// Page writers in the situations the form treats apart: the kind of return
// and the payment document for each result, lists over several sheets,
// representatives without dates, the file's own name as reference, the
// sections the pages take their figures from.
#include <gtest/gtest.h>

#include <string>

#include "return/submission_file.h"
#include "tests/return/return_fixture.h"

namespace tav {
namespace {

using testing::euros;
using testing::textRecord;

// Offsets (0-based) of boxes of page 1 and of the payment document.
constexpr size_t kPage1Representatives = 296;  // three of 65
constexpr size_t kPage1Reference = 512;
constexpr size_t kPageDRefund = 228;     // kind, amount, account
constexpr size_t kPageDPayment = 291;    // kind, two blanks, amount, account
constexpr size_t kPageDClosingFlag = 379;

std::string amountBox(int64_t cents) {
    std::string digits = std::to_string(cents < 0 ? -cents : cents);
    return cents < 0 ? "N" + std::string(16 - digits.size(), '0') + digits : std::string(17 - digits.size(), '0') + digits;
}

AmountSection oneRecord(std::initializer_list<std::pair<int, int64_t>> fields) {
    AmountRecord r;
    for (auto [field, cents] : fields) r[field - 2] = euros(cents);
    return AmountSection({r});
}

class PageCases : public testing::ReturnPageTest {};

TEST_F(PageCases, KindOfReturnAndPaymentDocumentFollowTheResultAndTheBankSection) {
    struct Case {
        const char* what;
        int64_t result;
        const char* ba;  // positions 36-37, or null for no "BA" record
        char kind;
        std::string refund, payment;
        char closing;
    };
    const std::string account = "ES2100810200710000123456" + std::string(10, ' ');
    const std::string noAccount(34, ' ');
    const Case cases[] = {
        {"refund renounced", -300'00, " +", 'R', "R" + amountBox(300'00) + noAccount,
         "   " + amountBox(0) + noAccount, '0'},
        {"refund to the account", -300'00, "  ", 'D', "D" + amountBox(300'00) + account,
         "   " + amountBox(0) + noAccount, '0'},
        {"refund without bank section", -300'00, nullptr, ' ', " " + amountBox(0) + noAccount,
         "   " + amountBox(0) + noAccount, '0'},
        {"payment in cash", 1200'00, "+ ", 'I', " " + amountBox(0) + noAccount,
         "H  " + amountBox(1200'00) + noAccount, '0'},
        {"payment from the account", 1200'00, "  ", 'U', " " + amountBox(0) + noAccount,
         "U  " + amountBox(1200'00) + account, '0'},
        {"payment without bank section", 1200'00, nullptr, ' ', " " + amountBox(0) + noAccount,
         "   " + amountBox(1200'00) + noAccount, '0'},
        {"nothing to pay or refund", 0, "  ", 'N', " " + amountBox(0) + noAccount,
         "   " + amountBox(0) + noAccount, '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReturnData d = testing::realisticReturn();
        d.amounts["L5"] = oneRecord({{21, c.result}});
        if (c.ba)
            d.texts["BA"] = TextSection({textRecord({{1, "21"}, {3, "00810200710000123456"}, {36, c.ba}})});
        else
            d.texts.erase("BA");
        EXPECT_EQ(writePage("1 ", d)[0], c.kind);
        const std::string doc = writePage("D ", d);
        EXPECT_EQ(doc.substr(kPageDRefund, 52), c.refund);
        EXPECT_EQ(doc.substr(kPageDRefund + 52, 11), std::string(11, ' '));
        EXPECT_EQ(doc.substr(kPageDPayment, 54), c.payment);
        EXPECT_EQ(doc.substr(kPageDPayment + 54, 34), std::string(34, '0'));
        EXPECT_EQ(doc[kPageDClosingFlag], c.closing);
        // The result itself among the amounts of the document.
        EXPECT_EQ(doc.substr(109 + 34, 17), amountBox(c.result));
    }
}

TEST_F(PageCases, PaymentDocumentDatesAreDayMonthTwoDigitYear) {
    const xb::DateFormat before = p().readOptions.dateFormat;
    const std::string doc = writePage("D ", testing::realisticReturn());
    EXPECT_EQ(doc.substr(0, 20), "020171" "0A" "010117" "311217");
    EXPECT_EQ(p().readOptions.dateFormat.pattern, before.pattern);
}

TEST_F(PageCases, RepresentativesOneAfterAnotherWithZerosForAMissingDate) {
    ReturnData d = testing::realisticReturn();
    d.texts["I4"] = TextSection({
        textRecord({{1, "12345678Z"}, {11, "REPRESENTANTE PRIMERO DE LA EMPRESA"}, {48, "+"}}),
        textRecord({{1, "01-02-03"}, {11, "NOTARIO UNO LARGO"}}),
        textRecord({{1, "X123"}, {11, "SEGUNDO SIN FECHA"}, {48, "+"}}),
        textRecord({{11, "NOTARIO DOS"}}),
        textRecord({{1, "NOFIRMA"}, {11, "NO FIRMA LA DECLARACION"}}),
        textRecord({}),
    });
    const std::string page = writePage("1 ", d);
    const std::string reps = page.substr(kPage1Representatives, 3 * 65);
    EXPECT_EQ(reps.substr(0, 65), "REPRESENTANTE PRIM" "ERO DE LA EMPRESA " "12345678Z" "20030201" "NOTARIO UNO ");
    EXPECT_EQ(reps.substr(65, 65), "SEGUNDO SIN FECHA " + std::string(18, ' ') + "00000X123" "00000000" "NOTARIO DOS ");
    EXPECT_EQ(reps.substr(130, 65), std::string(45, ' ') + "00000000" + std::string(12, ' '));
    // The contact is the first representative, whole.
    EXPECT_EQ(page.substr(kPage1Reference + 20, 50), xb::padRight("REPRESENTANTE PRIMERO DE LA EMPRESA", 50));
}

TEST_F(PageCases, TheReferenceIsTheFilesNameOnlyWhenTheSettingAsks) {
    p().M_DISCO = submissionFileName(12);
    p().setSetting("MMEMREFER", "+");
    EXPECT_EQ(writePage("1 ", testing::realisticReturn()).substr(kPage1Reference, 20), "AEAT 200 20017012.SO");
    p().setSetting("MMEMREFER", "-");
    EXPECT_EQ(writePage("1 ", testing::realisticReturn()).substr(kPage1Reference, 20), std::string(20, ' '));
}

TEST_F(PageCases, SevenAdministratorsTakeASecondSheetWithOnlyTheSeventh) {
    ReturnData d = testing::realisticReturn();
    std::vector<std::string> i4;
    for (int n = 1; n <= 7; ++n) {
        i4.push_back(textRecord({{1, "A" + std::to_string(n)}, {11, "ADMINISTRADOR " + std::to_string(n)}, {46, "F"},
                                 {47, n == 7 ? "R" : "3"}}));
        i4.push_back(textRecord({}));
    }
    // An auditor and a mere partner are no administrators.
    i4.push_back(textRecord({{1, "AUDITOR"}, {47, "0"}}));
    i4.push_back(textRecord({}));
    i4.push_back(textRecord({{1, "SOCIO"}, {47, " "}}));
    i4.push_back(textRecord({}));
    d.texts["I4"] = TextSection(i4);
    int64_t sheets = 0;
    const std::string first = writePage("2 ", d, 1, &sheets);
    EXPECT_EQ(sheets, 2);
    EXPECT_EQ(first.substr(5 * 70, 70), "0000000A6F0ADMINISTRADOR 6" + std::string(44, ' '));
    const std::string second = writePage("2 ", d, 2, &sheets);
    EXPECT_EQ(sheets, 2);  // nothing beyond the second sheet
    EXPECT_EQ(second.substr(0, 70), "0000000A7F1ADMINISTRADOR 7" + std::string(44, ' '));
    for (int slot = 1; slot < 6; ++slot)
        EXPECT_EQ(second.substr(static_cast<size_t>(slot) * 70, 70), std::string(10, ' ') + "0" + std::string(59, ' '));
    // The holding and the shareholders were all on the first sheet.
    EXPECT_EQ(second.substr(420, 256), std::string(47, ' ') + std::string(22 + 187, '0'));
    EXPECT_EQ(second.substr(420 + 768 + 204, 78), std::string(15, ' ') + "0" + std::string(40, ' ') + std::string(22, '0'));
}

TEST_F(PageCases, HoldingsAreTotalledOnlyWhileTheThirdSlotIsUnused) {
    ReturnData d = testing::realisticReturn();
    auto holding = [](const char* amount) { return textRecord({{1, "A1"}, {11, "PARTICIPADA"}, {48, amount}}); };
    const size_t total = 420 + 768;
    d.texts["P1"] = TextSection({holding("   1000.00"), holding("    500.51")});
    EXPECT_EQ(writePage("2 ", d).substr(total, 17), amountBox(1500'51));
    // Three holdings fill the sheet: no total, although they fit on it.
    d.texts["P1"] = TextSection({holding("   1000.00"), holding("    500.50"), holding("      0.01")});
    EXPECT_EQ(writePage("2 ", d).substr(total, 17), amountBox(0));
    d.texts["P1"] = TextSection({holding("   1000.00"), holding("    500.50"), holding("      0.01"), holding("1")});
    EXPECT_EQ(writePage("2 ", d, 1).substr(total, 17), amountBox(0));
    EXPECT_EQ(writePage("2 ", d, 2).substr(total, 17), amountBox(0));
}

TEST_F(PageCases, TwelveMembersMakeTwoSheetsOfPage24) {
    ReturnData d = testing::realisticReturn();
    d.ws.M_REGTRIBU = "3";
    d.ws.M_TIPOTRAN = "3";
    std::vector<std::string> t1;
    for (int n = 1; n <= 12; ++n)
        t1.push_back(textRecord({{1, "B" + std::to_string(n)}, {11, "SOCIO " + std::to_string(n)}, {40, "28"},
                                 {52, " 10.0000"}, {60, "J"}, {61, "R"}, {62, n == 12 ? "X" : " "}}));
    d.texts["T1"] = TextSection(t1);
    d.amounts["A6"] = oneRecord({{3, -5000'00}});  // a grouping passes its loss on
    int64_t sheets = 0;
    writePage("24", d, 1, &sheets);
    EXPECT_EQ(sheets, 2);
    const std::string second = writePage("24", d, 2, &sheets);
    EXPECT_EQ(sheets, 2);
    const size_t list = 7 + 5 * 17 + 4 * 22 + 3 * 17 + 3 * 17;
    EXPECT_EQ(second.substr(list, 72), "000000B121J " + xb::padRight("SOCIO 12", 34) + "28" + amountBox(-500'00) +
                                           "0100000");
    for (int slot = 1; slot < 11; ++slot)
        EXPECT_EQ(second.substr(list + static_cast<size_t>(slot) * 72, 72),
                  std::string(9, ' ') + "0" + std::string(38, ' ') + std::string(24, '0'));
}

TEST_F(PageCases, AMemberOfAnEntityThatKeepsItsLossesSharesNothingOfIt) {
    ReturnData d = testing::realisticReturn();
    d.ws.M_REGTRIBU = "3";
    d.ws.M_TIPOTRAN = "1";
    d.texts["T1"] = TextSection({textRecord({{1, "B1"}, {52, " 50.0000"}})});
    d.amounts["A6"] = oneRecord({{3, -5000'00}});
    const std::string page = writePage("24", d);
    const size_t list = 7 + 5 * 17 + 4 * 22 + 3 * 17 + 3 * 17;
    EXPECT_EQ(page.substr(list + 48, 17), amountBox(0));
    // And the imputed figures are 22 zeros four times.
    EXPECT_EQ(page.substr(7 + 5 * 17, 88), std::string(88, '0'));
}

TEST_F(PageCases, TheCurrentYearOfChangesInEquityComesFromTheLastTwoRecords) {
    ReturnData d;
    AmountRecord previous, current3, current4;
    for (int k = 1; k <= 70; ++k) previous[k] = euros(99);
    current3[1] = euros(1'00);                // row 1, column 1
    current4[1] = euros(2'00);                // row 1, column 7
    current4[50] = euros(3'00);               // row 10, column 11
    d.amounts["EC"] = AmountSection({previous, previous, current3, current4});
    const std::string ten = writePage("10", d);
    EXPECT_EQ(ten.substr(0, 17), amountBox(1'00));
    EXPECT_EQ(ten.substr(6 * 17, 17), amountBox(2'00));
    const std::string eleven = writePage("11", d);
    // Row 1 on page 11: columns 8, 9, the middle boxes, 10, 11, the total.
    EXPECT_EQ(eleven.substr(0, 119), amountBox(0) + amountBox(0) + std::string(34, '0') + amountBox(0) +
                                          amountBox(0) + amountBox(3'00));
    // The last group is the whole table.
    EXPECT_EQ(eleven.substr(eleven.size() - 17), amountBox(6'00));
}

TEST_F(PageCases, TheCapitalisationReserveTotalsEveryDifferenceShown) {
    ReturnData d;
    // The second line fully applied, the third with 30 pending.
    d.amounts["A6"] = oneRecord({{5, 100'00}, {6, 100'00}, {31, 50'00}, {32, 50'00}, {43, 80'00}, {44, 50'00}});
    const std::string page = writePage("2B", d);
    EXPECT_EQ(page.substr(4 * 17, 17), amountBox(0));
    EXPECT_EQ(page.substr(10 * 17, 17), amountBox(30'00));
    EXPECT_EQ(page.substr(13 * 17, 17), amountBox(30'00));
}

TEST_F(PageCases, TheGeneralDeductionsCarryTheirLimitFromPage17To18) {
    ReturnData d;
    // D1 lines 9 and 10 (fields 11, 12) of 100 each, the D1 limit 150; D2
    // lines 35 to 37 (fields 37-39) of 100 each, the limit of both 400.
    d.amounts["D1"] = oneRecord({{11, 100'00}, {12, 100'00}, {39, 150'00}});
    d.amounts["D2"] = oneRecord({{37, 100'00}, {38, 100'00}, {39, 100'00}, {64, 400'00}});
    const std::string seventeen = writePage("17", d);
    // D1: line 9 has no amount left; line 10 takes the last 50.
    EXPECT_EQ(seventeen.substr(0, 34), amountBox(100'00) + amountBox(100'00));
    EXPECT_EQ(seventeen.substr(34, 51), amountBox(100'00) + amountBox(50'00) + amountBox(50'00));
    // D2 line 35, last of page 17: 400 less the 150 of D1 leaves 250.
    const size_t d2 = 17 * (2 + 25 * 3);
    EXPECT_EQ(seventeen.substr(d2 + 34 * 51, 51), amountBox(100'00) + amountBox(100'00) + amountBox(0));
    const std::string eighteen = writePage("18", d);
    // D2 line 36 first on page 18, 37 after it: 150 left for them.
    EXPECT_EQ(eighteen.substr(0, 102), amountBox(100'00) + amountBox(100'00) + amountBox(0) + amountBox(100'00) +
                                           amountBox(50'00) + amountBox(50'00));
    // The totals of both lists.
    const size_t totals = 17 * (16 * 3 + 45 + 12 + 3);
    EXPECT_EQ(eighteen.substr(totals, 51), amountBox(500'00) + amountBox(400'00) + amountBox(100'00));
}

}  // namespace
}  // namespace tav
