/*
 * Reads and writes the fixed-position records of the notes, meeting and certificate sections, and
 * looks up the six notes tables by code. The helper `at` cuts 1-based positions out of a stored
 * record and pads with blanks where the record is short. The single table kPlaces drives both
 * readCertificate and certificateRecord, so reading and writing record 1 stay in step. The model
 * predicates decide which certificate fields and records a model uses.
 */
#include "store/notes_sections.h"

#include <stdexcept>

#include "runtime/text.h"

namespace tav::notes {

namespace {

// Positions `from`..`from + count - 1` (1-based) of a record, blank past
// its end.
std::string at(std::string_view record, int from, int count) {
    std::string out;
    // Positions before 1 or past the end give blanks: at("AB", 2, 3) takes 'B' from position 2,
    // then blanks for 3 and 4, giving "B  ".
    for (int p = from; p < from + count; ++p)
        out += (p >= 1 && p <= static_cast<int>(record.size())) ? record[static_cast<size_t>(p - 1)] : ' ';
    return out;
}

// One field of record 1: its first position and width.
struct Place {
    std::string Certificate::*field;
    int from, width;
};

// The places follow one another with no gaps (1+1=2, 2+15=17, … 75+3=78). Because
// certificateRecord only appends fields in this order, a new field must keep that run contiguous,
// or the written positions no longer match the read ones.
constexpr Place kPlaces[] = {
    {&Certificate::model, 1, 1},
    {&Certificate::place, 2, 15},
    {&Certificate::signedOn, 17, 8},
    {&Certificate::firstSheet, 25, 3},
    {&Certificate::lastSheet, 28, 3},
    {&Certificate::newspaper, 31, 15},
    {&Certificate::newspaperDate, 46, 8},
    {&Certificate::gazetteDate, 54, 8},
    {&Certificate::call, 62, 1},
    {&Certificate::present, 63, 3},
    {&Certificate::presentShare, 66, 3},
    {&Certificate::represented, 69, 3},
    {&Certificate::representedShare, 72, 3},
    {&Certificate::approvedShare, 75, 3},
};

}  // namespace

const std::array<TableSection, 6>& tableSections() {
    static const std::array<TableSection, 6> sections = {{
        {"M1", "MP5", 4, 53},
        {"M2", "MP6", 5, 67},
        {"M3", "MP7", 6, 70},
        {"M4", "MP10/11", 2, 27},
        {"M5", "MP12/13", 3, 29},
        {"M6", "MP15", 1, 8},
    }};
    return sections;
}

const TableSection& tableSection(std::string_view code) {
    for (const TableSection& s : tableSections())
        if (s.code == code) return s;
    // A linear search over six entries; an unknown code throws rather than returning a default.
    throw std::out_of_range("not a notes table: \"" + std::string(code) + "\"");
}

std::string meetingRecord(std::string_view stored, std::string_view date) {
    // Normalising to exactly 78 characters keeps the date replacement inside the string, even for
    // a short or empty stored record, which comes out as 78 blanks.
    std::string record = at(stored, 1, kMeetingRecordWidth);
    record.replace(kMeetingDatePosition - 1, kDateWidth, xb::padRight(date, kDateWidth));
    return record;
}

std::string meetingDate(std::string_view record) { return at(record, kMeetingDatePosition, kDateWidth); }

Certificate readCertificate(std::string_view record) {
    Certificate c;
    for (const Place& place : kPlaces) c.*place.field = at(record, place.from, place.width);
    return c;
}

std::string certificateRecord(const Certificate& c) {
    std::string record;
    for (const Place& place : kPlaces) record += xb::padRight(c.*place.field, place.width);
    return record;
}

bool universalMeeting(char model) { return model == '1' || model == '2'; }
bool calledByNotice(char model) { return model >= '3' && model <= '6'; }
bool publicCompanyCall(char model) { return model == '3' || model == '4'; }
bool limitedCompanyCall(char model) { return model == '5' || model == '6'; }
bool soleShareholder(char model) { return model == '7' || model == '8'; }
// Only '2', '4', '6' and '8' pass; '0', '9' and other characters are rejected by the range check.
bool audited(char model) { return model >= '1' && model <= '8' && (model - '0') % 2 == 0; }

// Any character that is not 3 to 6, including an invalid one, gets the three common records.
int certificateRecords(char model) {
    if (publicCompanyCall(model)) return 5;
    if (limitedCompanyCall(model)) return 4;
    return 3;
}

std::string threeCharNumber(int64_t n) { return xb::str(n, 3); }

}  // namespace tav::notes
