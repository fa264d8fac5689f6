#pragma once
// Where the notes to the accounts, the management report and the
// certificate of the general meeting keep their data, for the screens that
// enter them and for the pages and deposit files that read them.
//
// Notes tables "M1" to "M6" (SOCDATOS): two records each, record 1 the
// current year's column and record 2 the previous year's. Item k of a
// column is amount k of its record (field k + 2), k = 1..40; a missing
// record reads as forty zeros.
//
// Management report "IG" (SOCCARAC): eight records, TEXTO positions 1-60
// of record n holding free-text line n.
//
// Certification "CE" (SOCCARAC): one record of 78 positions; 18-25 hold
// the date of the general meeting "dd-mm-yy", the rest is carried as it is.
//
// Certification "CJ" (SOCCARAC), record 1:
//   1      certificate model "1".."8" (C1..C8)
//   2-16   place of the meeting
//   17-24  date the certification is signed "dd-mm-yy"
//   25-27  auditors' report, first sheet    } three-character numbers:
//   28-30  auditors' report, last sheet     } the whole number right-
//   31-45  newspaper that published the call  aligned with leading blanks
//   46-53  date of the newspaper notice "dd-mm-yy"
//   54-61  date of the notice in the registry's gazette "dd-mm-yy"
//   62     call "1" (first) or "2" (second)
//   63-65  partners present, 66-68 their percentage of the capital
//   69-71  partners represented, 72-74 their percentage
//   75-77  percentage of the attending capital that approved
// records 2 and 3 the two 60-character lines of the application of the
// result; models 5 and 6 add record 4, the means of the call (60); models
// 3 and 4 add records 4 and 5, the two lines on the approval of the minutes
// (60 each). Records beyond those a model writes are neither read nor
// deleted.
#include <array>
#include <string>
#include <string_view>

#include "runtime/number.h"
#include "store/one_based.h"

namespace tav::notes {

// --- "M1" to "M6" -----------------------------------------------------------
inline constexpr int kItems = 40;
using Column = OneBased<xb::Amount, kItems>;
inline constexpr int kColumnRecords = 2;  // current year, previous year

struct TableSection {
    std::string_view code;  // "M1"
    std::string_view page;  // the registry's notes page: "MP5"
    int screens;            // entry screens
    int templateLines;      // lines of its section of the texts table
};
// In order, "M1" to "M6".
const std::array<TableSection, 6>& tableSections();
// The definition of `code`; throws std::out_of_range for any other code.
const TableSection& tableSection(std::string_view code);

// "M1", last screen: finance leases, current year only.
namespace m1 {
inline constexpr int kFirstLeaseItem = 34;
inline constexpr int kLastLeaseItem = 39;
inline constexpr int kMinimumPayments = 35;  // computed: within a year + beyond a year
inline constexpr int kPaymentsWithinYear = 36;
inline constexpr int kPaymentsBeyondYear = 37;
}  // namespace m1

// "M2", screens 4 and 5: the financial assets of the balance sheet, long
// and short term. The five items from `first` add up to the financial
// investments (typed, or computed whenever one of the five is edited); the
// investments and the four items after them add up to the total.
namespace m2 {
struct AssetBlock {
    int first, investments, total;
};
inline constexpr AssetBlock kLongTerm{19, 24, 29};
inline constexpr AssetBlock kShortTerm{30, 35, 40};
inline constexpr AssetBlock kBlocks[] = {kLongTerm, kShortTerm};
}  // namespace m2

// "M6": the average period of payment to suppliers, in days.
namespace m6 {
inline constexpr int kAveragePaymentDays = 1;
}

// --- "ME" -------------------------------------------------------------------
// The texts of the notes document: the company block and the notes, with
// the standard tables between them.
inline constexpr std::string_view kNotesCode = "ME";
inline constexpr int kNotesTemplateLines = 459;

// --- "IG" -------------------------------------------------------------------
inline constexpr std::string_view kReportCode = "IG";
inline constexpr int kReportLines = 8;
inline constexpr int kReportLineWidth = 60;
inline constexpr int kReportTemplateLines = 14;

// --- "CE" -------------------------------------------------------------------
inline constexpr std::string_view kMeetingCode = "CE";
inline constexpr int kMeetingDatePosition = 18;
inline constexpr int kDateWidth = 8;
inline constexpr int kMeetingRecordWidth = 78;

// The CE record with the meeting date `date` ("dd-mm-yy") in its place and
// the rest of `stored` (blanks for a new record) as it was.
std::string meetingRecord(std::string_view stored, std::string_view date);
// The meeting date held by a CE record.
std::string meetingDate(std::string_view record);

// --- "CJ" -------------------------------------------------------------------
inline constexpr std::string_view kCertificateCode = "CJ";
inline constexpr int kCertificateLineWidth = 60;
inline constexpr int kResultLinesRecord = 2;  // records 2 and 3
inline constexpr int kModelLinesRecord = 4;   // the call (5, 6) or the minutes (3, 4, records 4 and 5)
inline constexpr int kCertificateTemplateLines = 57;

// Record 1 as stored, each field as its text.
struct Certificate {
    std::string model;          // 1
    std::string place;          // 15
    std::string signedOn;       // 8, "dd-mm-yy"
    std::string firstSheet;     // 3
    std::string lastSheet;      // 3
    std::string newspaper;      // 15
    std::string newspaperDate;  // 8
    std::string gazetteDate;    // 8
    std::string call;           // 1
    std::string present;        // 3
    std::string presentShare;   // 3
    std::string represented;    // 3
    std::string representedShare;  // 3
    std::string approvedShare;  // 3
};
// The fields of a stored record 1 (blank where it is short).
Certificate readCertificate(std::string_view record);
// Record 1 from its fields, each cut or padded to its width: 77 characters.
std::string certificateRecord(const Certificate& c);
inline constexpr int kCertificateRecordWidth = 77;

// What each model of certificate asks and writes.
bool universalMeeting(char model);    // 1, 2: every partner present
bool calledByNotice(char model);      // 3 to 6: attendance and majority asked
bool publicCompanyCall(char model);   // 3, 4: newspaper and gazette notices, call number, minutes
bool limitedCompanyCall(char model);  // 5, 6: the means of the call
bool soleShareholder(char model);     // 7, 8
bool audited(char model);             // even models: the auditors' report sheets
// Records of "CJ" the model writes: 5 for models 3 and 4, 4 for 5 and 6,
// 3 for the others.
int certificateRecords(char model);

// A whole number as the certificate stores it: right-aligned in three
// characters with leading blanks (7 is "  7").
std::string threeCharNumber(int64_t n);

}  // namespace tav::notes
