// The shipped texts of the accounts data against what the screens and
// pages take from them: the line count of every section, and the lines
// whose fixed text must leave room for a figure.
#include <gtest/gtest.h>

#include <map>

#include "runtime/dbf.h"
#include "runtime/text.h"
#include "store/notes_sections.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

// The lines of each key of the shipped texts table, in order.
std::map<std::string, std::vector<std::string>> shippedTexts() {
    testing::ProgramHarness h;
    xb::Table t = xb::Table::open((h.shippedData() / "SOCTEXTO.DBF").string(), xb::Share::Shared);
    std::map<std::string, std::vector<std::string>> keys;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        const xb::Record rec = t.read(r);
        keys[rec.text(rec.requireField("CLAVE"))].push_back(xb::trimRight(rec.text(rec.requireField("TEXTO"))));
    }
    return keys;
}

TEST(AccountsTexts, EverySectionHasTheLinesItsScreensAndPagesTake) {
    const auto texts = shippedTexts();
    for (const notes::TableSection& table : notes::tableSections()) {
        ASSERT_TRUE(texts.count(std::string(table.code))) << table.code;
        EXPECT_EQ(static_cast<int>(texts.at(std::string(table.code)).size()), table.templateLines) << table.code;
    }
    EXPECT_EQ(static_cast<int>(texts.at("IG").size()), notes::kReportTemplateLines);
    EXPECT_EQ(static_cast<int>(texts.at("CJ").size()), notes::kCertificateTemplateLines);
    EXPECT_EQ(static_cast<int>(texts.at(std::string(notes::kNotesCode)).size()), notes::kNotesTemplateLines);
}

TEST(AccountsTexts, FixedTextLeavesRoomForTheFigures) {
    const auto texts = shippedTexts();
    for (const notes::TableSection& table : notes::tableSections())
        for (const std::string& line : texts.at(std::string(table.code)))
            EXPECT_LE(line.size(), 78u) << table.code << ": " << xb::toUtf8(line);
    // The notes fit the page window; the company block's labels end before
    // their values (the end date at 49, the name at 13, the tax identifier
    // at 8, the address at 25, the CNAE at 6).
    const auto& me = texts.at(std::string(notes::kNotesCode));
    for (const std::string& line : me) EXPECT_LE(line.size(), 78u) << xb::toUtf8(line);
    const std::pair<size_t, size_t> labels[] = {{2, 47}, {6, 11}, {7, 6}, {8, 23}, {9, 4}};
    for (auto [n, width] : labels) EXPECT_LE(me[n].size(), width) << "line " << n + 1 << ": " << xb::toUtf8(me[n]);
    EXPECT_TRUE(me[11].empty()) << "the activity is written over the 12th line";
    // The average payment period is printed at column 42 of its line.
    EXPECT_LE(texts.at("M6")[3].size(), 40u);
    // The report's two figures at column 55.
    for (size_t n : {8, 9}) EXPECT_LE(texts.at("IG")[n].size(), 54u) << n + 1;
    // The certificate: the meeting date at 26 and the place at 40, the
    // formulation date at 62 and the closing word at 62.
    const auto& cj = texts.at("CJ");
    EXPECT_TRUE(xb::isBlank(xb::substr(cj[5], 25, 10))) << xb::toUtf8(cj[5]);
    EXPECT_LE(cj[5].size(), 38u);
    for (size_t n : {50, 51, 53}) EXPECT_LE(cj[n].size(), 61u) << n + 1;
}

}  // namespace
}  // namespace tav
