/*
 * Loads one company's return into memory and answers lookups on it. loadReturnData reads the
 * company record, takes the workspace and fetches every listed text and amount section through
 * TableSections. For missing codes or out-of-range records, the lookups return fixed static empty
 * objects, so callers read blanks and zeros instead of testing presence. The list helpers cut
 * stored text rows at fixed positions and drop blank rows.
 */
#include "return/return_data.h"

#include "runtime/text.h"
#include "core/section_io.h"
#include "store/tables.h"

namespace tav {

std::string TextSection::at(int record, int from, int length) const {
    // Records are 1-based; record 0, a negative one or one past count() gives length blanks, e.g.
    // at(5, 1, 3) on a 4-record section gives three spaces.
    if (record < 1 || record > count()) return xb::spaces(length);
    return xb::padRight(xb::substr(records_[static_cast<size_t>(record - 1)], from, length), length);
}

const AmountRecord& AmountSection::record(int record) const {
    // One static zero record serves every out-of-range request, so the returned reference stays
    // valid after the call.
    static const AmountRecord kNone;
    if (record < 1 || record > static_cast<int>(records_.size())) return kNone;
    return records_[static_cast<size_t>(record - 1)];
}

const TextSection& ReturnData::text(std::string_view code) const {
    static const TextSection kNone;
    auto it = texts.find(code);
    return it == texts.end() ? kNone : it->second;
}

const AmountSection& ReturnData::amount(std::string_view code) const {
    static const AmountSection kNone;
    auto it = amounts.find(code);
    return it == amounts.end() ? kNone : it->second;
}

ReturnData loadReturnData(Program& p) {
    ReturnData d;
    d.company = readCompanyRecord(p.area(kAreaEmpre));
    const int company = static_cast<int>(p.MNUMERO);
    d.ws = p.ws;
    TableSections sections(p);
    for (std::string_view code : kReturnTextSections)
        d.texts.emplace(code, TextSection(sections.texts(company, std::string(code))));
    for (std::string_view code : kReturnAmountSections)
        d.amounts.emplace(code, AmountSection(sections.amounts(company, std::string(code))));
    return d;
}

// --- the lists of the pages ------------------------------------------------

namespace {

std::string positions(const std::string& text, int from, int length) {
    return xb::padRight(xb::substr(text, from, length), length);
}

bool blankRow(const std::string& text) { return xb::trim(xb::left(text, 78)).empty(); }

}  // namespace

std::string Person::nif() const { return positions(first, 1, 10); }
std::string Person::name() const { return positions(first, 11, 35); }
std::string Person::personType() const { return positions(first, 46, 1); }
std::string Person::post() const { return positions(first, 47, 1); }
bool Person::signsReturn() const { return positions(first, 48, 1) == "+"; }
bool Person::signsCertificate() const { return positions(first, 49, 1) == "+"; }
std::string Person::appointment() const { return positions(second, 1, 8); }
std::string Person::notary() const { return positions(second, 11, 15); }
std::string Person::province() const { return positions(second, 37, 2); }
std::string Person::address() const { return positions(second, 39, 15); }

std::vector<Person> personsOf(const TextSection& i4) {
    std::vector<Person> persons;
    const auto& records = i4.records();
    // Records go in pairs, with i stepping by 2 even over skipped pairs, so a blank first record
    // never shifts the pairing; an odd last record gets an empty second.
    for (size_t i = 0; i < records.size(); i += 2) {
        if (blankRow(records[i])) continue;
        persons.push_back({records[i], i + 1 < records.size() ? records[i + 1] : std::string()});
    }
    return persons;
}

std::vector<std::string> rowsOf(const TextSection& list) {
    std::vector<std::string> rows;
    for (const std::string& r : list.records())
        if (!blankRow(r)) rows.push_back(r);
    return rows;
}

}  // namespace tav
