#include "store/administrators.h"

#include "runtime/text.h"

namespace tav::admins {

namespace {

// Positions from..from+length-1 (1-based), blank past the record's end.
std::string at(const std::string& record, int from, int length) {
    return xb::padRight(xb::substr(record, from, length), length);
}

}  // namespace

std::string Administrator::name() const { return at(first, 11, 35); }
char Administrator::post() const { return at(first, 47, 1)[0]; }
bool Administrator::signsCertificate() const { return at(first, 49, 1) == "+"; }
bool Administrator::signsAccounts() const { return at(first, 51, 1) == "+"; }
std::string Administrator::appointed() const { return at(second, 1, 8); }
std::string Administrator::duration() const { return at(second, 9, 2); }
std::string Administrator::volume() const { return at(second, 26, 5); }
std::string Administrator::folio() const { return at(second, 31, 5); }
std::string Administrator::inscription() const { return at(second, 36, 1); }

std::vector<Administrator> administratorsOf(const std::vector<std::string>& records) {
    std::vector<Administrator> persons;
    for (size_t i = 0; i < records.size(); i += 2) {
        if (xb::isBlank(xb::left(records[i], 78))) continue;
        persons.push_back({records[i], i + 1 < records.size() ? records[i + 1] : std::string()});
    }
    return persons;
}

}  // namespace tav::admins
