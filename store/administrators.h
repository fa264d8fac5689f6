#pragma once
// The administrators list "I4" (SOCCARAC) as the accounts documents read
// it: two records per person, in list order.
//
// Record 1:
//   1-10   tax identifier
//   11-45  name
//   46     person type "F" / "J"
//   47     post: "1".."9", "0", "R", or blank for a person without a post
//   48     signs the tax return "+"
//   49     signs the certificate of the general meeting "+"
//   50     role at the meeting "P" / "S"
//   51     signs the annual accounts "+"
// Record 2 (the appointment):
//   1-8    appointment date "dd-mm-yy"
//   9-10   duration in years
//   26-30  registry volume
//   31-35  registry folio
//   36     inscription number
// A pair whose first record is blank is an erased row.
#include <string>
#include <string_view>
#include <vector>

namespace tav::admins {

inline constexpr std::string_view kCode = "I4";

struct Administrator {
    std::string first, second;  // the two records

    std::string name() const;  // 11-45
    char post() const;         // 47
    bool signsCertificate() const;  // 49 "+"
    bool signsAccounts() const;     // 51 "+"
    std::string appointed() const;  // second record 1-8
    std::string duration() const;   // 9-10
    std::string volume() const;     // 26-30
    std::string folio() const;      // 31-35
    std::string inscription() const;  // 36
};

// The persons of the stored records of "I4", erased rows left out.
std::vector<Administrator> administratorsOf(const std::vector<std::string>& records);

}  // namespace tav::admins
