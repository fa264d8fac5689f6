// Pages of a realistic company against golden files. Each golden file
// holds one field a line ("width|content|"), cut by the widths of the
// record design, so that a box out of place shows on its own line. Bytes
// outside printable ASCII are written as \xHH.
//
// TAVIREN_UPDATE_GOLDEN=1 rewrites the files from what the writers produce
// (then read every changed line against the form before committing).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "return/submission_file.h"
#include "tests/return/return_fixture.h"

namespace tav {
namespace {

using testing::ReturnPageTest;

std::vector<int> repeat(const std::vector<int>& widths, int times) {
    std::vector<int> all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), widths.begin(), widths.end());
    return all;
}
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The widths of the boxes of page 1, in file order.
std::vector<int> page1Widths() {
    return join({{1, 9, 80, 4, 2, 8, 8, 1, 4, 9, 9},
                 repeat({1}, 5 + 7),
                 {3, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 1, 1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 1,
                  1, 2, 1},
                 {7, 9, 15, 9, 9, 1, 13, 21, 9, 8},
                 repeat({18, 18, 9, 8, 12}, 3),
                 {21, 20, 50, 9, 9, 50, 13}});
}
std::vector<int> page2Widths() {
    return join({repeat({9, 1, 1, 40, 17, 2}, 6), repeat({15, 30, 2, 5, 17, 187}, 3), {17, 119, 68},
                 repeat({15, 1, 1, 37, 2, 17, 5}, 6), {5, 5}});
}
std::vector<int> pageDWidths() {
    return {1, 4, 1, 2, 6, 6, 9, 80, 17, 17, 17, 17, 17, 17, 17, 1, 17, 34, 11, 1, 1, 1, 17, 34, 17, 17, 1};
}

std::string lines(const std::string& page, const std::vector<int>& widths) {
    std::ostringstream out;
    size_t at = 0;
    for (int w : widths) {
        out << w << '|';
        for (char ch : page.substr(at, static_cast<size_t>(w))) {
            const auto byte = static_cast<unsigned char>(ch);
            if (byte >= 0x20 && byte < 0x7F && ch != '\\') {
                out << ch;
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", byte);
                out << hex;
            }
        }
        out << "|\n";
        at += static_cast<size_t>(w);
    }
    if (at != page.size()) out << "left over: " << page.substr(at) << '\n';
    return out.str();
}

class PageGolden : public ReturnPageTest {
protected:
    void expectGolden(const std::string& page, const std::vector<int>& widths, const std::string& name) {
        const std::string path = std::string(TAVIREN_SOURCE_DIR) + "/tests/return/golden/" + name;
        const std::string actual = lines(page, widths);
        if (std::getenv("TAVIREN_UPDATE_GOLDEN")) {
            std::ofstream(path, std::ios::binary) << actual;
            ADD_FAILURE() << "rewrote " << path;
            return;
        }
        EXPECT_EQ(actual, testing::fileBytes(path)) << path;
    }
};

TEST_F(PageGolden, FirstPageOfALimitedCompany) {
    p().setSetting("MMEMREFER", "+");
    p().M_DISCO = submissionFileName(12);
    p().MFECHA = xb::Date::fromYmd(2018, 6, 20);
    const xb::DateFormat before = p().readOptions.dateFormat;
    expectGolden(writePage("1 ", testing::realisticReturn()), page1Widths(), "page_010.txt");
    EXPECT_EQ(p().readOptions.dateFormat.pattern, before.pattern);  // the program's format back
}

TEST_F(PageGolden, AdministratorsHoldingsAndShareholders) {
    expectGolden(writePage("2 ", testing::realisticReturn()), page2Widths(), "page_020.txt");
}

TEST_F(PageGolden, PaymentDocumentPayingFromTheAccount) {
    const xb::DateFormat before = p().readOptions.dateFormat;
    expectGolden(writePage("D ", testing::realisticReturn()), pageDWidths(), "page_DID.txt");
    EXPECT_EQ(p().readOptions.dateFormat.pattern, before.pattern);
}

}  // namespace
}  // namespace tav
