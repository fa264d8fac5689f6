#pragma once
// What the pages of the return read about one company, gathered once
// before a run writes or shows them: the company's record, its text and
// amount sections and the workspace loaded for it. A missing section reads
// as blanks and zeros, so a page always has every field it would have with
// the section present.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/number.h"
#include "core/program.h"
#include "store/company_record.h"
#include "store/one_based.h"
#include "store/workspace.h"

namespace tav {

using AmountRecord = OneBased<xb::Amount, 70>;

// The records of a text section, in their stored order.
class TextSection {
public:
    TextSection() = default;
    explicit TextSection(std::vector<std::string> records) : records_(std::move(records)) {}

    bool exists() const { return !records_.empty(); }
    int count() const { return static_cast<int>(records_.size()); }
    // Positions from..from+length-1 (1-based) of record `record` (1-based),
    // blank past its end or the section's.
    std::string at(int record, int from, int length = 1) const;
    // Whether position `pos` of record `record` holds `mark`.
    bool is(int record, int pos, char mark = '+') const { return at(record, pos) == std::string(1, mark); }
    const std::vector<std::string>& records() const { return records_; }

private:
    std::vector<std::string> records_;
};

// The records of an amounts section; element k of a record is field k + 2.
class AmountSection {
public:
    AmountSection() = default;
    explicit AmountSection(std::vector<AmountRecord> records) : records_(std::move(records)) {}

    bool exists() const { return !records_.empty(); }
    int count() const { return static_cast<int>(records_.size()); }
    // Record `record` (1-based); zeros when the section has no such record.
    const AmountRecord& record(int record = 1) const;
    // Field `field` (3-72) of record `record`, as the pages number them.
    xb::Amount field(int field, int record = 1) const { return this->record(record)[field - 2]; }

private:
    std::vector<AmountRecord> records_;
};

struct ReturnData {
    CompanyRecord company;
    Workspace ws;
    std::map<std::string, TextSection, std::less<>> texts;
    std::map<std::string, AmountSection, std::less<>> amounts;

    // The section `code`; an empty one when the company has none.
    const TextSection& text(std::string_view code) const;
    const AmountSection& amount(std::string_view code) const;
};

// The text sections and amount sections the pages read.
inline constexpr std::string_view kReturnTextSections[] = {"I3", "I4", "BA", "P1", "P2", "GR", "FU", "T1"};
inline constexpr std::string_view kReturnAmountSections[] = {
    "A1", "A2", "A3", "A4", "A6", "L1", "L2", "L4", "L5", "L6", "L7", "D1", "D2", "D3",
    "D4", "D5", "D6", "D7", "D8", "CO", "T2", "TR", "EC"};

// Gathers the return of company MNUMERO: its record (the current record of
// the companies table), its sections and the program's workspace. The
// selected area is kept.
ReturnData loadReturnData(Program& p);

// --- the lists of the pages ------------------------------------------------

// A person of the administrators list "I4": two consecutive records.
struct Person {
    std::string first, second;
    std::string nif() const;         // first record 1-10
    std::string name() const;        // 11-45
    std::string personType() const;  // 46: F or J
    std::string post() const;        // 47: "1"-"9", "0", blank, "R"
    bool signsReturn() const;        // 48 "+"
    bool signsCertificate() const;   // 49 "+"
    std::string appointment() const; // second record 1-8, day-month-year text
    std::string notary() const;      // 11-25
    std::string province() const;    // 37-38
    std::string address() const;     // 39-53
};
// The persons of "I4" in their order; pairs whose first record is blank
// (erased rows) are left out.
std::vector<Person> personsOf(const TextSection& i4);

// The rows of a list ("P1", "P2", "T1"): records whose first 78 positions
// are not blank, in their order.
std::vector<std::string> rowsOf(const TextSection& list);

}  // namespace tav
