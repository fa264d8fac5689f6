// The deduction digest and the page flags of the deduction sections.
#include "store/deductions.h"

#include <gtest/gtest.h>

#include <map>

namespace tav {
namespace {

Amount eur(int64_t euros) { return Amount::fromWhole(euros); }

class Sections : public SectionSource {
public:
    std::map<std::string, DeductionRecord> records;
    std::string regime = "0";
    std::vector<DeductionRecord> amounts(int, const std::string& code) override {
        auto at = records.find(code);
        if (at == records.end()) return {};
        return {at->second};
    }
    std::vector<std::string> texts(int, const std::string& code) override {
        if (code != "I3") return {};
        return {regime + std::string(79, ' ')};
    }
};

Workspace loaded(Sections& s) {
    Workspace ws;
    F_DATOSINI(ws, s, 12);
    return ws;
}

TEST(DeductionDigest, HoldsEveryStoredDeductionWhateverTheFlags) {
    // Only D3 1-12 and the D2 80 % amounts: neither sets any of the flags 1
    // to 4, and both reach the liquidation through the digest.
    Sections s;
    s.records["D3"][5] = eur(300);
    s.records["D2"][54] = eur(1000);
    s.records["D2"][63] = eur(800);
    const Workspace ws = loaded(s);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(ws.M_REGDEDU[n], " ") << n;
    EXPECT_EQ(ws.A_DEDUC[8], eur(300));
    EXPECT_EQ(ws.A_DEDUC[5], eur(800));
}

TEST(DeductionDigest, LoadAndSaveGroupTheCanaryIslandsAndTheSecondBaseScreenAlike) {
    DeductionRecord d4, d8;
    for (int k = 1; k <= 24; ++k) d4[k] = eur(k);
    for (int k = 13; k <= 26; ++k) d8[k] = eur(100 * k);
    Sections s;
    s.records["D4"] = d4;
    s.records["D8"] = d8;
    const Workspace ws = loaded(s);

    DeductionDigest saved;
    refreshDeductionDigest(saved, '4', d4);
    refreshDeductionDigest(saved, '8', d8);
    for (int e : {10, 11, 16, 17, 18, 29, 30, 31}) EXPECT_EQ(ws.A_DEDUC[e], saved[e]) << "element " << e;
    EXPECT_EQ(saved[10], eur(24));
    EXPECT_EQ(saved[16], eur(6));
    EXPECT_EQ(saved[17], eur(7 + (8 + 22) * 15 / 2)) << "D4 7 with the whole group 8-22";
    EXPECT_EQ(saved[18], eur(0));
    EXPECT_EQ(saved[29], eur(100 * (15 + 23) * 9 / 2)) << "D8 15-23";
    EXPECT_EQ(saved[30], eur(100 * (24 + 25 + 26))) << "D8 24-26";
    EXPECT_EQ(saved[31], eur(100 * (13 + 14)));
}

TEST(DeductionDigest, EachSectionRefreshesItsOwnElements) {
    DeductionDigest d = DeductionDigest::filled(eur(9));
    DeductionRecord d7;
    d7[12] = eur(1);
    d7[18] = eur(2);
    d7[46] = eur(3);
    d7[44] = eur(4);
    refreshDeductionDigest(d, '7', d7);
    EXPECT_EQ(d[28], eur(3));
    EXPECT_EQ(d[32], eur(3));
    EXPECT_EQ(d[33], eur(4));
    EXPECT_EQ(d[1], eur(9)) << "other sections' elements stay";
    refreshDeductionDigest(d, '5', d7);
    refreshDeductionDigest(d, '6', d7);
    for (int e : {1, 8, 24, 29}) EXPECT_EQ(d[e], eur(9)) << "D5 and D6 feed no element";
}

TEST(DeductionPages, FlagsSetBySaves) {
    struct Case {
        const char* what;
        char section;
        std::map<int, int64_t> amounts;
        std::string regime;
        std::string flags;  // M_REGDEDU1-7 then M_RESERCAN
    };
    const Case cases[] = {
        {"D5 of another regime, even empty", '5', {}, "0", "+       "},
        {"D5 of a cooperative", '5', {{1, 10}}, "4", "      + "},
        {"D7 saved", '7', {}, "0", "+       "},
        {"D8 saved", '8', {}, "0", " +      "},
        {"D1 own group", '1', {{2, 10}}, "0", "  +     "},
        {"D1 own group adding up to 0", '1', {{2, 10}, {3, -10}}, "0", "        "},
        {"D1 general group", '1', {{20, 10}}, "0", "   ++   "},
        {"D2 general group", '2', {{51, 10}}, "0", "   ++   "},
        {"D2 80 % amounts", '2', {{63, 8}}, "0", "    +   "},
        {"D2 negative general group", '2', {{1, -10}}, "0", "        "},
        {"D3 informative line", '3', {{13, -1}}, "0", "     +  "},
        {"D3 second group", '3', {{27, 1}}, "0", " +      "},
        {"D4 any line", '4', {{22, -1}}, "0", "  +     "},
        {"D4 raising amount alone", '4', {{24, 100}}, "0", "        "},
        {"D6 reserve", '6', {{31, 1}}, "0", "       +"},
        {"D6 outside the reserve rows", '6', {{14, 1}}, "0", "        "},
    };
    for (const Case& c : cases) {
        Workspace ws;
        ws.M_REGTRIBU = c.regime;
        DeductionRecord r;
        for (auto [k, v] : c.amounts) r[k] = eur(v);
        markDeductionPages(ws, c.section, r);
        std::string flags;
        for (const std::string& f : ws.M_REGDEDU) flags += f;
        EXPECT_EQ(flags + ws.M_RESERCAN, c.flags) << c.what;
    }
}

TEST(DeductionPages, FlagsAreNeverCleared) {
    Workspace ws;
    ws.M_REGDEDU.fill("+");
    ws.M_RESERCAN = "+";
    for (char section : {'1', '2', '3', '4', '5', '6', '7', '8'}) markDeductionPages(ws, section, DeductionRecord());
    for (const std::string& f : ws.M_REGDEDU) EXPECT_EQ(f, "+");
    EXPECT_EQ(ws.M_RESERCAN, "+");
}

}  // namespace
}  // namespace tav
