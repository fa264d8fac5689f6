// What the documents of the accounts decide: the standard tables' lines
// and figures, the distribution of the result as the notes show it, the posts and signers of
// the certificate and its alternative wordings.
#include <gtest/gtest.h>

#include "rules/accounts_documents.h"
#include "rules/notes_pages.h"
#include "rules/statement_lines.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/statement_texts.h"

namespace tav::rules {
namespace {

using namespace xb::literals;

// Builds an Amount from a count of cents, so the tables below write 6'00 for 6.00.
xb::Amount cents(int64_t c) { return xb::Amount::fromCents(c); }

TEST(NotesTableLayouts, EachTableTakesTheLinesOfItsTexts) {
    // The tables that share a section take it whole between them.
    const std::pair<const char*, std::vector<const char*>> sections[] = {
        {"M1", {"MP5"}}, {"M2", {"MP6"}}, {"M3", {"MP7"}}, {"M4", {"MP10", "MP11"}}, {"M5", {"MP12", "MP13"}}};
    for (const auto& [code, pages] : sections) {
        int lines = 0;
        for (const char* page : pages) {
            const NotesTableLayout& t = notesTableLayout(page);
            EXPECT_EQ(t.code, code) << page;
            EXPECT_EQ(t.firstLine, lines + 1) << page << " starts after the table before it";
            lines += t.lineCount();
        }
        EXPECT_EQ(lines, notes::tableSection(code).templateLines) << code;
    }
    // A page without a table of the notes, such as MP4, throws std::out_of_range rather than
    // giving an empty layout.
    EXPECT_THROW(notesTableLayout("MP4"), std::out_of_range);
}

TEST(NotesTableLayouts, PanelsStartWhereTheirScreensDo) {
    const std::pair<const char*, std::vector<int>> rows[] = {
        {"MP5", {4, 4, 4, 4}}, {"MP6", {4, 4, 4, 3, 4}}, {"MP7", {4, 4, 4, 3, 3, 3}}, {"MP12", {4, 4}}};
    for (const auto& [page, firstRows] : rows) {
        std::vector<int> actual;
        // Collects the first row of each panel in the order the layout lists the panels.
        for (const NotesPanel& panel : notesTableLayout(page).panels) actual.push_back(panel.firstRow);
        EXPECT_EQ(actual, firstRows) << page;
    }
    // Only the finance leases leave the previous year blank.
    const auto& mp5 = notesTableLayout("MP5").panels;
    EXPECT_TRUE(mp5.back().currentYearOnly);
    EXPECT_FALSE(mp5.front().currentYearOnly);
}

TEST(NotesTableLayouts, FiguresAreItemsOrSumsOfTheirColumn) {
    notes::Column column;
    for (int k = 1; k <= notes::kItems; ++k) column[k] = cents(k * 100);
    struct Case {
        const char* page;
        size_t panel, line;
        int64_t expected;  // cents
    };
    // Panel and line are 0-based indexes into the layout; the failure message adds 1 to each.
    const Case cases[] = {
        {"MP5", 0, 0, 0},                     // the title
        {"MP5", 0, 5, 6'00},                  // S(1..3)
        {"MP5", 1, 1, 12'00},                 // item 12
        {"MP5", 2, 14, (30 + 31 + 32 + 33) * 100},  // S(30..33)
        {"MP5", 3, 6, 39'00},                 // item 39
        {"MP6", 0, 6, 6'00},                  // S(1..3) after the title and two lines
        {"MP6", 0, 10, 4'00},                 // item 4 after three lines
        {"MP6", 3, 13, 29'00},                // the stored total, item 29
        {"MP7", 3, 7, (18 + 19) * 100},       // S(18..19) before its items
        {"MP7", 5, 11, (29 + 30 + 31 + 32 + 33 + 34 + 35 + 36) * 100},
        {"MP10", 0, 1, 10'00},                // S(1..4)
        {"MP10", 0, 13, 19'00},               // S(9..10)
        {"MP11", 0, 9, (15 + 16 + 17) * 100},
        {"MP12", 1, 2, (8 + 9) * 100},        // S(k+2..k+3), k = 6
        {"MP13", 0, 9, (13 + 14 + 15 + 16 + 17 + 18 + 19) * 100},
    };
    for (const Case& c : cases) {
        const NotesPanel& panel = notesTableLayout(c.page).panels.at(c.panel);
        EXPECT_EQ(notesFigure(panel.lines.at(c.line), column), cents(c.expected))
            << c.page << " panel " << c.panel + 1 << " line " << c.line + 1;
    }
}

TEST(DistributionTable, NegativeLinesCountAsZeroAndTheRemainderIsNeverBelowZero) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int64_t>> dist;
        std::vector<std::pair<size_t, int64_t>> expected;  // line (1-based), cents
    };
    const Case cases[] = {
        {"everything applied leaves no remainder", {{1, 1000'00}, {7, 1000'00}},
         {{3, 1000'00}, {6, 1000'00}, {12, 1000'00}, {16, 0}, {18, 1000'00}}},
        {"a loss counts as 0", {{1, -500'00}, {2, 200'00}, {4, 50'00}},
         {{3, 0}, {4, 200'00}, {6, 200'00}, {8, 50'00}, {9, 50'00}, {16, 150'00}, {18, 200'00}}},
        {"more applied than there is", {{3, 100'00}, {11, 300'00}, {5, -7'00}},
         {{5, 100'00}, {10, 0}, {16, 0}, {17, 300'00}}},
        {"the reserves' sum and its lines", {{4, 1'00}, {5, 2'00}, {6, 3'00}},
         {{8, 6'00}, {9, 1'00}, {10, 2'00}, {11, 3'00}}},
    };
    const auto lines = distributionLines();
    // The line table must hold exactly statement_texts::kDistributionLines lines, so the 1-based
    // line numbers of the cases index it.
    ASSERT_EQ(static_cast<int>(lines.size()), statement_texts::kDistributionLines);
    for (const Case& c : cases) {
        // Items a case does not name keep the array's default value.
        OneBased<Amount, 13> dist;
        for (auto [k, v] : c.dist) dist[k] = cents(v);
        const Distribution d = distributionOfResult(dist);
        for (auto [line, v] : c.expected)
            EXPECT_EQ(distributionFigure(lines[line - 1], d), cents(v)) << c.what << ", line " << line;
    }
    std::vector<size_t> sub;
    for (size_t n = 0; n < lines.size(); ++n)
        if (lines[n].subItem) sub.push_back(n + 1);
    EXPECT_EQ(sub, (std::vector<size_t>{9, 10, 11})) << "lines 4 to 6 in the sub-item columns";
}

// An administrator's first record with a name, a post and the flags of
// positions 49 (certificate) and 51 (accounts).
std::string person(const std::string& name, char post, char certificate, char accounts) {
    // The tax number is padded to 10 and the name to 35, so "F" lands at position 46 and the post
    // at 47. The certificate flag falls at 49 and the accounts flag at 51, with blanks at 48 and
    // 50.
    std::string r = xb::padRight("12345678Z", 10) + xb::padRight(name, 35) + "F";
    r += post;
    r += " ";
    r += certificate;
    r += " ";
    r += accounts;
    return r;
}

// Each person is a first record followed by an empty one. The row of 78 blanks yields no
// administrator, so five rows give four persons.
TEST(CertificateSigners, SignersInListOrderWithTheirPostsJoined) {
    const std::vector<admins::Administrator> persons = admins::administratorsOf({
        person("GARCIA PEREZ, ANA", '5', '+', '+'), "",
        xb::spaces(78), "",  // an erased row
        person("LOPEZ RUIZ, JUAN", '0', '+', ' '), "",
        person("MARTIN SOLA, EVA", '7', '+', '+'), "",
        person("SANZ GIL, LUIS", '8', ' ', '+'), "",
    });
    ASSERT_EQ(persons.size(), 4u);
    const CertificateSigners s = certificateSigners(persons);
    // The signers are the three with '+' at position 49; SANZ GIL has a blank there.
    ASSERT_EQ(s.names.size(), 3u);
    EXPECT_EQ(xb::trimRight(s.names[0]), "GARCIA PEREZ, ANA");
    EXPECT_EQ(xb::trimRight(s.names[2]), "MARTIN SOLA, EVA");
    // Of the signers, ANA (post 5) and EVA (post 7) add their 14-character post names, each
    // followed by a space. JUAN's post 0 adds nothing.
    EXPECT_EQ(s.posts, "PRESID.CONSEJO SECRETAR.CONS. ") << "the auditor's post is not among the signers' posts";
    // SANZ GIL, post 8, has '+' for the accounts. JUAN, post 0, is left out of the check, so it
    // holds although JUAN's accounts flag is blank.
    EXPECT_TRUE(everyBoardMemberSigned(persons)) << "the auditor does not formulate the accounts";

    // With the accounts flag blank, post 8 fails the check while post 9 passes it.
    const auto absent = admins::administratorsOf({person("SANZ GIL, LUIS", '8', ' ', ' '), ""});
    EXPECT_FALSE(everyBoardMemberSigned(absent));
    const auto attorney = admins::administratorsOf({person("SANZ GIL, LUIS", '9', ' ', ' '), ""});
    EXPECT_TRUE(everyBoardMemberSigned(attorney)) << "an attorney does not formulate them";
}

TEST(CertificateSigners, PostNamesByCode) {
    // Post names are padded to 14 characters; a blank or unknown code gives std::nullopt.
    EXPECT_EQ(postName('1'), "ADMIN.UNICO   ");
    EXPECT_EQ(postName('9'), "APODERADO     ");
    EXPECT_EQ(postName('0'), "AUDITOR       ");
    EXPECT_EQ(postName('R'), "REPRESENTANTE ");
    EXPECT_EQ(postName(' '), std::nullopt) << "a person without a post";
    EXPECT_EQ(postName('X'), std::nullopt);
}

TEST(CertificateAttendance, CallInWordsAndTheTotalShare) {
    // For models 3 and 4 the word follows the call given as the second argument. Model 5 reads
    // "única" even with call "2".
    EXPECT_EQ(callInWords('3', "1"), "primera");
    EXPECT_EQ(callInWords('4', "2"), "segunda");
    EXPECT_EQ(callInWords('5', "2"), "única"_cp) << "a limited company's meeting has one call";
    // Attendance shares are 3-character right-aligned numbers, and the total comes back in the
    // same form: 70 + 30 gives "100" and two blanks give "  0".
    EXPECT_EQ(attendanceTotal(" 60", " 30"), " 90");
    EXPECT_EQ(attendanceTotal("  7", "  0"), "  7");
    EXPECT_EQ(attendanceTotal(" 70", " 30"), "100");
    EXPECT_EQ(attendanceTotal("", ""), "  0");
}

// certificateChoice takes the model, the approved share and the mode, then two flags that come
// back as withReport and everySigned.
TEST(CertificateChoice, WordingsByModelShareModeReportAndSignatures) {
    using C = CertificateChoice;
    struct Case {
        char model;
        const char* approved;
        C::Approval approval;
        C::Audit audit;
    };
    // In these cases approval and audit follow the model code. Models 1, 2, 4 and 6 are unanimous,
    // 3 and 5 by majority, and 7 and 8 neither. Models 2, 4, 6 and 8 are audited, and a blank
    // model gives None for both.
    const Case cases[] = {
        {'1', "  0", C::Approval::Unanimous, C::Audit::NotAudited},
        {'2', " 51", C::Approval::Unanimous, C::Audit::Audited},
        {'3', " 60", C::Approval::Majority, C::Audit::NotAudited},
        {'4', "100", C::Approval::Unanimous, C::Audit::Audited},
        {'5', " 99", C::Approval::Majority, C::Audit::NotAudited},
        {'6', "100", C::Approval::Unanimous, C::Audit::Audited},
        {'7', "  0", C::Approval::None, C::Audit::NotAudited},
        {'8', "  0", C::Approval::None, C::Audit::Audited},
        {' ', "", C::Approval::None, C::Audit::None},
    };
    for (const Case& c : cases) {
        const C choice = certificateChoice(c.model, c.approved, "1", false, true);
        EXPECT_EQ(choice.approval, c.approval) << "model " << c.model;
        EXPECT_EQ(choice.audit, c.audit) << "model " << c.model;
    }
    // Mode "2" marks the filing as telematic; "1" and a blank do not.
    EXPECT_FALSE(certificateChoice('1', "", "1", false, true).telematic);
    EXPECT_TRUE(certificateChoice('1', "", "2", false, true).telematic);
    EXPECT_FALSE(certificateChoice('1', "", " ", false, true).telematic) << "no mode reads as digital support";
    const C c = certificateChoice('3', "", "1", true, false);
    EXPECT_TRUE(c.withReport);
    EXPECT_FALSE(c.everySigned);
}

TEST(CompanyAddress, MunicipalityPostcodeAndStreet) {
    // Municipality and street lose their trailing blanks, the postcode goes in parentheses, and
    // the number keeps its trailing blank.
    EXPECT_EQ(companyAddress("LOS LLANOS     ", "38760", "CL", "REAL                ", "12 "),
              "LOS LLANOS (38760) CL REAL 12 ");
}

}  // namespace
}  // namespace tav::rules
