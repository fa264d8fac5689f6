// The certificate of the general meeting as a page: the texts "CJ" walked
// in order, each step showing the lines of the certificate's model and
// passing over the others, so that every model takes the same lines; the
// company's data, the meeting and its signers written into them.
#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "accounts/document_pages.h"
#include "core/page_engine.h"
#include "rules/accounts_documents.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/administrators.h"
#include "store/notes_sections.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

namespace {

using Choice = rules::CertificateChoice;

// I3 record 1 keeps the date the accounts were formulated.
constexpr int kFormulatedPosition = 70;

// The walk through the texts: show lines, pass over lines, blank lines.
class Walk {
public:
    explicit Walk(Program& p) : p_(p) {}
    void lines(int n) {
        for (int i = 0; i < n; ++i) F_VISSO(p_, 1, 1, 1, {});
    }
    void skip(int n) {
        if (n > 0) p_.area(kAreaTexto).skip(n);
    }
    void blank() { F_VISSO(p_, 0, 1, 1, {}); }
    void free(const std::string& text) { F_VISSO(p_, 0, 1, 1, text); }
    // The next line up to column `last` (the whole line on screen and
    // paper), with `value` at `col`.
    void lineTo(int last, int col, const xb::Value& value) { F_VISSO(p_, 1, 1, col, value, 1, last); }
    // A value on the line just shown, after its columns `from`..`to` (in a
    // file; on screen and paper the line is already whole).
    void then(int from, int to, int col, const xb::Value& value) { F_VISSO(p_, 0, 0, col, value, from, to - from + 1); }
    // Columns `from`..`to` of the line just shown, in a file.
    void rest(int from, int to) { F_VISSO(p_, 0, 0, from, {}, from, to - from + 1); }

private:
    Program& p_;
};

std::string positions(const std::string& record, int from, int width) {
    return xb::padRight(xb::substr(record, from, width), width);
}

}  // namespace

void VISCUC(Program& p) {
    const std::vector<std::string> cj = companyTexts(p, notes::kCertificateCode);
    auto cjLine = [&](int record) {
        return static_cast<size_t>(record) <= cj.size() ? xb::trimRight(cj[static_cast<size_t>(record - 1)]) : "";
    };
    const notes::Certificate c = notes::readCertificate(cj.empty() ? "" : cj.front());
    const char model = c.model[0];
    const std::vector<std::string> ce = companyTexts(p, notes::kMeetingCode);
    const std::vector<std::string> i3 = companyTexts(p, "I3");
    const std::vector<admins::Administrator> persons = admins::administratorsOf(companyTexts(p, admins::kCode));
    const bool withReport = !companyTexts(p, notes::kReportCode).empty();
    const Choice choice = rules::certificateChoice(model, c.approvedShare, p.MDEPODIGI, withReport,
                                                   rules::everyBoardMemberSigned(persons));
    const rules::CertificateSigners signers = rules::certificateSigners(persons);
    xb::WorkArea& empre = companyRecord(p);
    const xb::Date end = empre.date("PERFIN");
    Walk w(p);

    seekPageLines(p, notes::kCertificateCode);
    // 1. The model.
    F_VISSO(p, 0, startDocument(p, 3), 58, "MODELO (C" + c.model + ")");
    // 2, 3. The signers, their posts and the company.
    F_VISSO(p, 1, 1, 12, signers.names.empty() ? "" : signers.names.front());
    for (size_t n = 1; n < signers.names.size(); ++n) F_VISSO(p, 0, 1, 8, "y don " + signers.names[n]);
    F_VISSO(p, 1, 1, 18, signers.posts);
    F_VISSO(p, 1, 1, 18, xb::trimRight(empre.text("NOMBRE")) + " N.I.F. " + empre.text("NIF"));
    // 4, 5. The meeting.
    w.blank();
    w.lines(1);
    w.blank();
    w.lines(1);
    w.blank();
    w.lineTo(25, 26, ce.empty() ? "" : notes::meetingDate(ce.front()));
    w.then(35, 38, 40, c.place);
    // 6. How the meeting was held.
    if (notes::universalMeeting(model)) {
        w.lines(1);
        w.skip(2);
    } else if (notes::soleShareholder(model)) {
        w.skip(1);
        w.lines(2);
    } else {
        w.skip(3);
    }
    // 7. The notices of a public company's call.
    if (notes::publicCompanyCall(model)) {
        w.lines(1);
        w.blank();
        w.lineTo(23, 24, c.newspaper);
        w.then(40, 47, 49, c.newspaperDate);
        w.blank();
        F_VISSO(p, 1, 1, 61, c.gazetteDate);
    } else {
        w.skip(3);
    }
    // 8. How a limited company's meeting was called.
    if (notes::limitedCompanyCall(model)) {
        w.lines(1);
        w.free(cjLine(notes::kModelLinesRecord));
    } else {
        w.skip(1);
    }
    if (!nextScreenful(p)) return;
    // 9. The universal meeting's agenda.
    if (notes::universalMeeting(model)) {
        w.blank();
        w.lines(4);
    } else {
        w.skip(4);
    }
    // 10. The attendance; its template's sixth line is not used.
    if (notes::calledByNotice(model)) {
        w.blank();
        w.lineTo(39, 40, rules::callInWords(model, c.call));
        w.rest(48, 69);
        w.lineTo(1, 2, c.present);
        w.then(6, 53, 55, c.presentShare);
        w.lineTo(1, 3, c.represented);
        w.then(7, 42, 44, c.representedShare);
        w.lineTo(23, 24, rules::attendanceTotal(c.presentShare, c.representedShare));
        w.rest(27, 69);
        w.lines(1);
        w.skip(1);
    } else {
        w.skip(6);
    }
    // 11. The agreements: unanimous, by the sole shareholder or by majority.
    switch (choice.approval) {
        case Choice::Approval::Unanimous:
            w.blank();
            w.lines(1);
            w.skip(3);
            break;
        case Choice::Approval::None: w.skip(4); break;
        case Choice::Approval::Majority:
            w.skip(1);
            w.blank();
            w.lineTo(37, 38, "mayoría"_cp);
            w.rest(49, 69);
            w.lines(1);
            w.lineTo(39, 40, c.approvedShare);
            w.rest(43, 44);
            break;
    }
    // 12, 13. The accounts approved, filed on digital support or online.
    w.blank();
    w.lineTo(52, 53, std::to_string(end.year()));
    w.rest(58, 64);
    w.lineTo(3, 4, documentDate(end));
    w.rest(12, 68);
    if (choice.telematic) {
        w.skip(1);
        w.lines(1);
    } else {
        w.lines(1);
        w.skip(1);
    }
    // 14. The management report goes with them.
    if (choice.withReport) w.free("así como el informe de gestión."_cp);
    w.blank();
    // 15. What was filed.
    if (choice.telematic) {
        w.skip(3);
        w.lines(3);
    } else {
        w.lines(3);
        w.skip(3);
    }
    if (!nextScreenful(p)) return;
    // 16. The audit.
    w.blank();
    switch (choice.audit) {
        case Choice::Audit::NotAudited:
            w.lines(3);
            w.skip(4);
            break;
        case Choice::Audit::Audited:
            w.skip(3);
            w.lines(4);
            break;
        case Choice::Audit::None: w.skip(7); break;
    }
    // 17. The application of the result.
    w.blank();
    w.lines(1);
    w.free(cjLine(notes::kResultLinesRecord));
    w.free(cjLine(notes::kResultLinesRecord + 1));
    // 18. The minutes.
    if (notes::publicCompanyCall(model)) {
        w.blank();
        w.lines(1);
        w.free(cjLine(notes::kModelLinesRecord));
        w.free(cjLine(notes::kModelLinesRecord + 1));
        w.lines(1);
        w.skip(3);
    } else if (notes::limitedCompanyCall(model)) {
        w.skip(2);
        w.blank();
        w.lines(3);
    } else {
        w.skip(5);
    }
    if (!nextScreenful(p)) return;
    // 19, 20. Who formulated and signed the accounts.
    w.blank();
    w.lineTo(61, 62, i3.empty() ? "" : positions(i3.front(), kFormulatedPosition, notes::kDateWidth));
    if (choice.everySigned) {
        w.lineTo(61, 62, choice.withReport ? ", así"_cp : ".");
        w.skip(2);
    } else {
        w.skip(1);
        w.lines(1);
        w.lineTo(61, 62, choice.withReport ? ", así"_cp : ".");
    }
    if (choice.withReport) w.free("como el informe de gestión."_cp);
    // 21. Place and date of the certificate, and the signatures.
    w.blank();
    w.lines(1);
    F_VISSO(p, 1, 1, 1, empre.text("MUNIC") + ", a " + c.signedOn);
    w.lines(1);
    nextScreenful(p);
}

}  // namespace tav
