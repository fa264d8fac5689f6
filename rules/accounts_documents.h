#pragma once
// What the documents of the annual accounts decide from the company's
// data: the address line, the names of the administrators' posts, who
// signs the certificate of the general meeting and which of the
// certificate's alternative wordings apply.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/administrators.h"

namespace tav::rules {

// The address as the documents print it: the municipality trimmed, " (",
// the postal code, ") ", the kind of street, a blank, the street trimmed,
// a blank and the number.
std::string companyAddress(std::string_view munic, std::string_view postalCode, std::string_view streetKind,
                           std::string_view street, std::string_view number);

// The name of a post (its 14 characters of A_CARGO): "1".."9" the first
// nine, "0" the auditor, "R" the representative; nothing for a blank or
// any other code (a person without a post).
std::optional<std::string> postName(char code);

// Posts "1" to "8" are the members of the board who formulate the
// accounts (the attorney, the auditor and the representative are not).
bool formulatesAccounts(char code);

// The persons who sign the certificate (position 49 "+"), in list order,
// and their posts "1".."9" joined, each post name followed by one blank.
struct CertificateSigners {
    std::vector<std::string> names;
    std::string posts;
};
CertificateSigners certificateSigners(const std::vector<admins::Administrator>& persons);

// Whether every member of the board signed the annual accounts.
bool everyBoardMemberSigned(const std::vector<admins::Administrator>& persons);

// The attendance of a meeting called by notice: the call in words
// ("única" for the limited companies' single call, "primera" or
// "segunda" for the public companies'), and the total percentage of the
// capital present or represented as a three-character number.
std::string callInWords(char model, std::string_view call);
std::string attendanceTotal(std::string_view presentShare, std::string_view representedShare);

// Which alternative wordings of the certificate apply.
struct CertificateChoice {
    enum class Approval { Unanimous, Majority, None };  // None: the sole shareholder decides
    enum class Audit { NotAudited, Audited, None };      // None: no model chosen
    Approval approval = Approval::None;
    Audit audit = Audit::None;
    bool telematic = false;          // filing mode "2"; otherwise on digital support
    bool everySigned = true;         // the closing line without absent signatures
    bool withReport = false;         // the management report is mentioned
};
// `model` "1".."8" (blank when there is no certificate), the approving
// percentage as stored ("100" is unanimity), the filing mode, whether the
// company has a management report and whether every board member signed.
CertificateChoice certificateChoice(char model, std::string_view approvedShare, std::string_view filingMode,
                                    bool withReport, bool everySigned);

}  // namespace tav::rules
