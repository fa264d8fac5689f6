/*
 * Reads the whole file as bytes, hands them to checkSubmission and prints one line per page
 * record, then each finding, then a summary line. The result is the check's sound().
 */
#include "tools/xbtool_check200.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>

#include "return/submission_check.h"

namespace xbtool {

bool check200(std::ostream& out, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    // The whole file is held in memory, read in binary mode so no line-end translation happens.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const tav::SubmissionCheck check = tav::checkSubmission(bytes);
    for (const tav::PageRecordSeen& page : check.pages)
        out << page.identifier << ' ' << (page.sheet == 'C' ? "C" : "-") << ' ' << page.length << '\n';
    for (const std::string& finding : check.findings) out << "finding: " << finding << '\n';
    out << (check.sound() ? "sound" : "not sound") << ": " << check.pages.size() << " page records, "
        << bytes.size() << " bytes\n";
    return check.sound();
}

}  // namespace xbtool
