#include "store/workspace.h"

#include <gtest/gtest.h>

#include <map>

namespace tav {
namespace {

using Record = OneBased<Amount, 70>;

// Sections of one company held in memory.
class FakeSections : public SectionSource {
public:
    std::map<std::string, std::vector<Record>> amountRuns;
    std::map<std::string, std::vector<std::string>> textRuns;

    std::vector<Record> amounts(int, const std::string& code) override { return amountRuns[code]; }
    std::vector<std::string> texts(int, const std::string& code) override { return textRuns[code]; }

    Record& amountRecord(const std::string& code) {
        amountRuns[code].emplace_back();
        return amountRuns[code].back();
    }
    // A text record with `text` written at 1-based `position`.
    void put(const std::string& code, size_t row, int position, const std::string& text) {
        auto& run = textRuns[code];
        if (run.size() <= row) run.resize(row + 1, std::string(80, ' '));
        run[row].replace(static_cast<size_t>(position - 1), text.size(), text);
    }
};

Amount euros(int64_t cents) { return Amount::fromCents(cents); }

Workspace load(FakeSections& sections) {
    Workspace ws;
    ws.A_ACTI1[3] = euros(999);  // stale figures of a previous company
    ws.M_REGDEDU[2] = "+";
    F_DATOSINI(ws, sections, 12);
    return ws;
}

TEST(Workspace, CompanyWithoutSectionsLoadsZerosAndDefaults) {
    FakeSections none;
    Workspace ws = load(none);
    for (Amount a : ws.A_ACTI1) EXPECT_TRUE(a.isZero());
    for (Amount a : ws.A_DEDUC) EXPECT_TRUE(a.isZero());
    EXPECT_EQ(ws.M_REGTRIBU, "0");
    EXPECT_EQ(ws.M_REDUDIME, "0");
    EXPECT_EQ(ws.M_TIPOTRAN, " ");
    EXPECT_EQ(ws.M_REGDEDU[2], " ");
    EXPECT_EQ(ws.M_NOIDTRAN, Decimal(100, 0));
    EXPECT_TRUE(ws.M_BASETRAN.isZero());
}

TEST(Workspace, StatementsMapAmountsByPosition) {
    FakeSections s;
    s.amountRecord("B ")[1] = euros(101);
    s.amountRecord("B ")[32] = euros(232);  // a short section: two records only
    Record& pe1 = s.amountRecord("PE");
    pe1[50] = euros(5000);
    pe1[51] = euros(5100);  // A_DIST1[1]
    pe1[63] = euros(6300);  // A_DIST1[13]
    s.amountRecord("PE")[52] = euros(5200);  // A_DIST2[2]

    Workspace ws = load(s);
    EXPECT_EQ(ws.A_ACTI1[1], euros(101));
    EXPECT_TRUE(ws.A_ACTI1[3].isZero());
    EXPECT_EQ(ws.A_PASI1[32], euros(232));
    for (Amount a : ws.A_ACTI2) EXPECT_TRUE(a.isZero());
    EXPECT_EQ(ws.A_RESU1[50], euros(5000));
    EXPECT_EQ(ws.A_DIST1[1], euros(5100));
    EXPECT_EQ(ws.A_DIST1[13], euros(6300));
    EXPECT_EQ(ws.A_DIST2[2], euros(5200));
}

TEST(Workspace, RateClassFromCharacteristics) {
    struct Case {
        std::vector<std::pair<int, std::string>> marks;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "0"},
        {{{4, "+"}}, "1"},
        {{{53, "1"}}, "4"},
        {{{53, "2"}, {4, "+"}}, "5"},
        {{{7, "+"}, {53, "1"}}, "0"},  // position 7 wins
        {{{47, "+"}, {53, "2"}}, "0"},
    };
    for (const Case& c : cases) {
        FakeSections s;
        s.put("I3", 0, 1, "3+ ");
        for (auto& [pos, text] : c.marks) s.put("I3", 0, pos, text);
        Workspace ws = load(s);
        EXPECT_EQ(ws.M_REDUDIME, c.expected) << "marks: " << c.marks.size();
        EXPECT_EQ(ws.M_REGTRIBU, "3");
        EXPECT_EQ(ws.M_REGGRUPO, "+");
    }
}

TEST(Workspace, CharacteristicsPositions) {
    FakeSections s;
    s.put("I3", 0, 1, "4");
    s.put("I3", 0, 3, "+");
    s.put("I3", 0, 43, "252+");
    Workspace ws = load(s);
    EXPECT_EQ(ws.M_REGTRIBU, "4");
    EXPECT_EQ(ws.M_REGCONJU, "+");
    EXPECT_EQ(ws.M_TIPOCOOP, 25);
    EXPECT_EQ(ws.M_TIPOTRAN, "2");
    EXPECT_EQ(ws.M_REGFUSIO, "+");
}

TEST(Workspace, OnlyD5UnderCooperativeRegimeSetsNothing) {
    FakeSections s;
    s.put("I3", 0, 1, "4");
    s.amountRecord("D5")[1] = euros(100);
    Workspace ws = load(s);
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(ws.M_REGDEDU[n], " ") << n;
    for (Amount a : ws.A_DEDUC) EXPECT_TRUE(a.isZero());
}

TEST(Workspace, DeductionFlagsAndDigest) {
    FakeSections s;
    Record& d1 = s.amountRecord("D1");
    d1[1] = euros(100);
    d1[2] = euros(20);
    d1[8] = euros(80);
    Record& d8 = s.amountRecord("D8");
    d8[3] = euros(50);
    d8[17] = euros(-50);  // amount 3 + amount 17 is zero: no flag from this pair
    d8[25] = euros(7);
    d8[11] = euros(-7);  // pairs with amount 25
    Record& a6 = s.amountRecord("A6");
    a6[3] = euros(1);
    a6[29] = euros(-1);  // sums to zero: no M_REGDEDU7
    a6[43] = euros(4);
    Record& d6 = s.amountRecord("D6");
    d6[31] = euros(1);

    Workspace ws = load(s);
    EXPECT_EQ(ws.M_REGDEDU[3], "+");
    EXPECT_EQ(ws.M_REGDEDU[4], " ");
    EXPECT_EQ(ws.M_REGDEDU[2], " ");
    EXPECT_EQ(ws.M_REGDEDU[6], "+");
    EXPECT_EQ(ws.M_REGDEDU[7], " ");
    EXPECT_EQ(ws.M_RESERCAN, "+");
    EXPECT_EQ(ws.A_DEDUC[1], euros(100));
    EXPECT_EQ(ws.A_DEDUC[2], euros(100));
    EXPECT_EQ(ws.A_DEDUC[30], euros(7));
    EXPECT_EQ(ws.A_DEDUC[29], euros(-50));
}

TEST(Workspace, TransparencySharesOnlyUnderRegimeThree) {
    for (std::string regime : {"3", "0"}) {
        FakeSections s;
        s.put("I3", 0, 1, regime);
        s.put("T1", 0, 52, " 60.0000 R");
        s.put("T1", 1, 52, " 25.5000 X");
        s.amountRecord("A2")[29] = euros(12345);
        Workspace ws = load(s);
        if (regime == "3") {
            EXPECT_EQ(ws.M_RESITRAN, Decimal(600000, 4));
            EXPECT_EQ(ws.M_NORETRAN, Decimal(255000, 4));
            EXPECT_EQ(ws.M_NOIDTRAN, Decimal(145, 1));
        } else {
            EXPECT_EQ(ws.M_NOIDTRAN, Decimal(100, 0));
        }
        EXPECT_EQ(ws.M_BASETRAN, euros(12345));
    }
}

TEST(Workspace, FixedLists) {
    const FixedLists& l = fixedLists();
    EXPECT_EQ(l.A_REGIM[1], "REGIMEN GENERAL");
    EXPECT_EQ(l.A_REGIM[10], "ESTABLECIMIENTO PERMANENTE");
    EXPECT_EQ(l.A_TRANS[5], "ENTIDAD ZEC       ");
    EXPECT_EQ(l.A_COOPE[1], "COOP.PROTEGIDA    ");
    for (const std::string& post : l.A_CARGO) EXPECT_EQ(post.size(), 14u);
}

}  // namespace
}  // namespace tav
