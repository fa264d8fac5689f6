/*
 * Turns the declarant's data into the texts and choices of the accounts documents: an address
 * line, post names, the certificate's signers, the meeting's call and attendance, and the
 * approval, audit and filing of the accounts. The functions keep no state of their own. postName
 * supplies the post names for certificateSigners, and everyBoardMemberSigned judges who must sign
 * through formulatesAccounts. Its result fits certificateChoice's everySigned parameter.
 */
#include "rules/accounts_documents.h"

#include "runtime/cp850.h"
#include "runtime/number.h"
#include "runtime/text.h"
#include "store/notes_sections.h"
#include "store/workspace.h"

namespace tav::rules {

using namespace xb::literals;

std::string companyAddress(std::string_view munic, std::string_view postalCode, std::string_view streetKind,
                           std::string_view street, std::string_view number) {
    // Only the municipality and the street are trimmed; the other parts are kept as given, each
    // separated by one blank.
    return xb::trim(munic) + " (" + std::string(postalCode) + ") " + std::string(streetKind) + " " +
           xb::trim(street) + " " + std::string(number);
}

// Digits '1' to '9' map to entries 1 to 9, '0' maps to 10 and 'R' to 12; any other code has no
// name, and entry 11 is never chosen.
std::optional<std::string> postName(char code) {
    int entry = 0;
    if (code >= '1' && code <= '9') entry = code - '0';
    if (code == '0') entry = 10;
    if (code == 'R') entry = 12;
    if (entry == 0) return std::nullopt;
    return fixedLists().A_CARGO[entry];
}

bool formulatesAccounts(char code) { return code >= '1' && code <= '8'; }

CertificateSigners certificateSigners(const std::vector<admins::Administrator>& persons) {
    CertificateSigners s;
    for (const admins::Administrator& a : persons) {
        if (!a.signsCertificate()) continue;
        s.names.push_back(a.name());
        // Only posts '1' to '9' add a name, each followed by a blank, so a signer with post '0' or
        // 'R' is named without a post; postName has an entry for each of these digits.
        if (a.post() >= '1' && a.post() <= '9') s.posts += *postName(a.post()) + " ";
    }
    return s;
}

bool everyBoardMemberSigned(const std::vector<admins::Administrator>& persons) {
    for (const admins::Administrator& a : persons)
        if (formulatesAccounts(a.post()) && !a.signsAccounts()) return false;
    return true;
}

std::string callInWords(char model, std::string_view call) {
    if (notes::limitedCompanyCall(model)) return "única"_cp;
    return call == "1" ? "primera" : "segunda";
}

std::string attendanceTotal(std::string_view presentShare, std::string_view representedShare) {
    // Adds the whole parts of both shares, so "40" and "25.5" give 65, written by threeCharNumber.
    return notes::threeCharNumber(xb::val(presentShare).wholePart() + xb::val(representedShare).wholePart());
}

CertificateChoice certificateChoice(char model, std::string_view approvedShare, std::string_view filingMode,
                                    bool withReport, bool everySigned) {
    using C = CertificateChoice;
    C c;
    // Only models '1' to '8' set the audit; any other model leaves it at its default.
    const bool chosen = model >= '1' && model <= '8';
    // A unanimous approval takes precedence over the notice rule; a model that matches neither
    // test keeps the default approval.
    if (notes::universalMeeting(model) || approvedShare == "100")
        c.approval = C::Approval::Unanimous;
    else if (notes::calledByNotice(model))
        c.approval = C::Approval::Majority;
    if (chosen) c.audit = notes::audited(model) ? C::Audit::Audited : C::Audit::NotAudited;
    c.telematic = filingMode == "2";
    c.everySigned = everySigned;
    c.withReport = withReport;
    return c;
}

}  // namespace tav::rules
