#pragma once
// Checks a submission file as written: the tags and the AUX block, one line
// ended by a single CR LF with no end-of-file byte, single-byte characters
// the agency's software reads (printable ASCII, and Ñ and Ç in Latin), every
// page record with a known identifier, in the order of a page list, of the
// fixed length of its page, with its reserved blanks; and the figures the
// form repeats on two pages agree (the result of the year on pages 8 and
// 12, total assets on page 4 against total equity and liabilities on page
// 6). Pure: the bytes in, the findings out.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// The length of each page record (tags and reserved blanks included) in
// the record design of 2017; 0 for an unknown identifier.
size_t pageRecordLength(std::string_view identifier);

struct PageRecordSeen {
    std::string identifier;
    char sheet = ' ';    // blank, or "C" for a continuation sheet
    size_t offset = 0;   // 0-based, in the file
    size_t length = 0;   // as found (up to its closing tag)
};

struct SubmissionCheck {
    std::vector<PageRecordSeen> pages;
    std::vector<std::string> findings;  // empty when the file is sound
    bool sound() const { return findings.empty(); }
};

SubmissionCheck checkSubmission(std::string_view bytes);

}  // namespace tav
