// The deduction screens driven by keys: where every figure stands, the
// totals each edit redraws, the blocks the fields are read in, what a save
// writes and what it changes in the workspace; and the amounts applied per
// line written back for the liquidation.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rules/deduction_limits.h"
#include "store/deductions.h"
#include "tax/deductions.h"
#include "tax/other_tax_menu.h"
#include "tests/statements/statement_fixture.h"

namespace tav {
namespace {

using xb::Amount;

constexpr std::string_view kAmounts = "99999,999.99";
constexpr std::string_view kPercent = "99.99";

// Where the screens put the elements: `first` to `last` by `step`, one a
// row from `row` down, at `col`.
struct Run {
    int first, last, step, row, col;
    bool percentage = false;
};
struct Place {
    int element, row, col;
    bool percentage;
};

std::vector<Place> places(const std::vector<Run>& runs) {
    std::vector<Place> out;
    for (const Run& r : runs)
        for (int k = r.first, row = r.row; k <= r.last; k += r.step, ++row) out.push_back({k, row, r.col, r.percentage});
    return out;
}

struct ScreenPlaces {
    const char* code;
    std::vector<Run> runs;
};

// The screens of the chain in their order, other regimes first.
const std::vector<ScreenPlaces>& chain() {
    static const std::vector<ScreenPlaces> screens = {
        {"D5", {{1, 19, 2, 6, 40}, {2, 20, 2, 6, 66}, {21, 21, 1, 16, 66}}},
        {"D1", {{2, 6, 2, 6, 40}, {3, 7, 2, 6, 66}, {8, 8, 1, 9, 66}}},
        {"D1", {{9, 21, 2, 6, 40}, {10, 22, 2, 6, 66}, {23, 29, 6, 13, 40}, {26, 32, 6, 13, 66},
                {24, 30, 3, 15, 40}, {25, 31, 3, 15, 66}, {33, 33, 1, 18, 40}, {34, 34, 1, 18, 66}}},
        {"D2", {{60, 60, 1, 6, 26}, {1, 12, 1, 8, 40}, {13, 24, 1, 8, 66}}},
        {"D2", {{25, 35, 1, 8, 13}, {36, 46, 1, 8, 40}, {47, 51, 1, 8, 66}}},
        {"D2", {{54, 61, 1, 8, 40}}},
        {"D3", {{1, 11, 2, 5, 40}, {2, 12, 2, 5, 66}, {13, 13, 1, 12, 55}, {14, 26, 2, 14, 40}, {15, 27, 2, 14, 66}}},
        {"D7", {{1, 7, 1, 6, 23}, {23, 29, 1, 6, 38, true}, {12, 18, 1, 6, 44}, {30, 30, 1, 14, 38, true},
                {41, 43, 1, 16, 23}, {51, 53, 1, 16, 38, true}, {46, 48, 1, 16, 44}, {54, 54, 1, 20, 38, true},
                {44, 44, 1, 21, 23}}},
        {"D8", {{1, 9, 1, 6, 23}, {27, 35, 1, 6, 38, true}, {15, 23, 1, 6, 44}, {10, 14, 1, 16, 23},
                {36, 38, 1, 16, 38, true}, {24, 26, 1, 16, 44}}},
        {"D4", {{24, 24, 1, 5, 48}, {8, 22, 1, 6, 35}, {1, 7, 1, 14, 66}}},
        {"D6", {{15, 19, 1, 8, 16}, {20, 24, 1, 8, 29}, {25, 29, 1, 8, 44}, {30, 30, 1, 13, 29}, {31, 31, 1, 13, 44}}},
    };
    return screens;
}
// A cooperative's first screen: its negative tax amounts.
const ScreenPlaces kCooperativeLosses = {"D5", {{1, 17, 2, 6, 40}, {2, 18, 2, 6, 66}}};

std::string shownAs(Amount a, bool percentage = false) {
    return xb::formatNumber(a, xb::Picture(percentage ? kPercent : kAmounts));
}

class Deductions : public testing::StatementEntry {
protected:
    // Stores one record of `code`, element k = amount(k).
    void storeSection(const char* code, const std::function<int64_t(int k)>& cents) {
        std::vector<int64_t> record;
        for (int k = 1; k <= 70; ++k) record.push_back(cents(k));
        store(code, {record});
    }
    void storeSection(const char* code, const std::map<int, int64_t>& cents) {
        storeSection(code, [&](int k) { return cents.count(k) ? cents.at(k) : 0; });
    }
    // The stored record of a section, empty when there is none.
    std::vector<OneBased<Amount, 70>> section(const char* code) { return stored(code); }
    std::string flags() {
        std::string f;
        for (const std::string& flag : ws().M_REGDEDU) f += flag;
        return f + ws().M_RESERCAN;
    }
    // The 11 screens accepted as they are, each after a snapshot.
    static std::string snapEveryScreen() {
        std::string keys;
        for (size_t n = 0; n < chain().size(); ++n) keys += "q ";
        return keys;
    }
    // Screens accepted unchanged before screen `n` of the chain.
    static std::string skip(size_t n) { return std::string(n, ' '); }
};

TEST_F(Deductions, EveryFigureAtItsRowAndColumn) {
    // Element k holds k euros and one cent, in every section.
    for (const char* code : {"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"})
        storeSection(code, [](int k) { return k * 100 + 1; });
    ASSERT_TRUE(run(F_SOCDEDUC, snapEveryScreen()));
    ASSERT_EQ(snapshots.size(), chain().size());
    for (size_t n = 0; n < chain().size(); ++n)
        for (const Place& at : places(chain()[n].runs)) {
            const Amount value = Amount::fromCents(at.element * 100 + 1);
            EXPECT_EQ(seen(n, at.row, at.col, at.percentage ? 5 : 12), shownAs(value, at.percentage))
                << "screen " << n + 1 << " " << chain()[n].code << " element " << at.element;
        }
}

TEST_F(Deductions, CooperativesSeeTheirNegativeTaxAmountsUnderTheFirstTitle) {
    storeSection("D5", [](int k) { return k * 100 + 1; });
    for (std::string regime : {"4", "0"}) {
        SCOPED_TRACE("regime " + regime);
        ws().M_REGTRIBU = regime;
        ASSERT_TRUE(run(F_SOCDEDUC, "q q -"));
        ASSERT_EQ(snapshots.size(), 2u);
        EXPECT_NE(seen(0, 3, 1, 78).find("COMPENSACIÓN DE BASES IMPONIBLES Y CUOTAS NEGATIVAS"), std::string::npos);
        EXPECT_NE(seen(1, 3, 1, 78).find("REINVERSIÓN DE BENEFICIOS EXTRAORDINARIOS"), std::string::npos)
            << "the first D1 screen follows either variant";
        EXPECT_EQ(seen(0, 6, 1, 15), regime == "4" ? " Ejercicio 1999" : " Ejercicio 1996");
        if (regime != "4") continue;
        for (const Place& at : places(kCooperativeLosses.runs))
            EXPECT_EQ(seen(0, at.row, at.col, 12), shownAs(Amount::fromCents(at.element * 100 + 1)));
        EXPECT_EQ(seen(0, 15, 66, 12), shownAs(Amount::fromCents(171'18))) << "elements 1-18";
    }
}

TEST_F(Deductions, TotalsOfEachScreen) {
    for (const char* code : {"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"})
        storeSection(code, [](int k) { return k * 100 + 1; });
    ASSERT_TRUE(run(F_SOCDEDUC, snapEveryScreen()));
    struct Expected {
        size_t screen;
        int row, col;
        int64_t cents;
    };
    const Expected totals[] = {
        {0, 17, 66, 231'21},                          // D5 1-21
        {1, 10, 66, 35'07},                           // D1 2-8
        {2, 19, 66, 559'26},                          // D1 9-34
        {3, 5, 66, 559'26},   {3, 20, 66, 1326'51},   {3, 21, 66, 1885'77},  // D1 part, D2 1-51, both
        {4, 5, 66, 559'26},   {4, 19, 66, 1326'51},   {4, 20, 66, 1885'77},
        {5, 8, 66, 43'21},                            // 54.01 less 10.80
        {5, 16, 40, 460'08},                          // D2 54-61
        {6, 11, 66, 78'12},   {6, 21, 66, 287'14},    // D3 1-12, 14-27
        {7, 13, 23, 28'07},   {7, 13, 44, 105'07},    {7, 19, 23, 126'03}, {7, 19, 44, 141'03},
        {8, 15, 23, 45'09},   {8, 15, 44, 171'09},    {8, 19, 44, 75'03},  {8, 21, 23, 27'02},
        {9, 21, 66, 253'22},                          // D4 1-22
        {10, 8, 67, -30'01},  {10, 12, 67, -34'01},   // D6 k - (k+5) - (k+10)
    };
    for (const Expected& t : totals)
        EXPECT_EQ(seen(t.screen, t.row, t.col, 12), shownAs(Amount::fromCents(t.cents)))
            << "screen " << t.screen + 1 << " row " << t.row << " col " << t.col;
}

TEST_F(Deductions, AnEditRedrawsTheTotalsOfItsRowOnly) {
    struct Cell {
        int row, col;
    };
    struct Case {
        const char* what;
        size_t screen;
        std::string keys;                 // after "+"; "z" scribbles over the cells
        std::vector<Cell> redrawn, kept;  // then the snapshot, with the field left
    };
    auto downs = [](int n) {
        std::string keys;
        for (int i = 0; i < n; ++i) keys += "{Down}";
        return keys;
    };
    const std::vector<Case> cases = {
        {"D7 row 6", 7, "z100{Enter}", {{13, 23}, {13, 44}}, {{19, 23}, {19, 44}}},
        {"D7 row 16", 7, downs(22) + "z{Enter}", {{19, 23}, {19, 44}}, {{13, 23}, {13, 44}}},
        {"D6 row 8", 10, "z5{Enter}", {{8, 67}}, {{9, 67}, {12, 67}}},
        {"D8 row 14", 8, downs(24) + "z{Enter}", {{15, 23}, {15, 44}}, {{19, 44}, {21, 23}}},
        // The 80 % column follows every check, whatever the row.
        {"D2 third screen, row 8", 5, "z{Enter}", {{8, 66}, {15, 66}, {16, 66}, {16, 40}}, {}},
        {"D3 first group", 6, "z7{Enter}", {{11, 66}}, {{21, 66}}},
        {"D4 raising amount", 9, "z9{Enter}", {}, {{21, 66}}},
    };
    storeSection("D2", {{54, 1000'00}, {61, 500'00}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string mark = "XXXXXXXXXXXX";
        p().keyboard().bind('z', [&](std::string_view) {
            for (const auto& at : c.redrawn) p().screen().write(at.row, at.col, mark);
            for (const auto& at : c.kept) p().screen().write(at.row, at.col, mark);
        });
        ASSERT_TRUE(run(F_SOCDEDUC, skip(c.screen) + "+" + c.keys + "q{Esc}"));
        p().keyboard().unbind('z');
        ASSERT_EQ(snapshots.size(), 1u);
        for (const auto& at : c.redrawn) EXPECT_NE(seen(0, at.row, at.col, 12), mark) << at.row << "," << at.col;
        for (const auto& at : c.kept) EXPECT_EQ(seen(0, at.row, at.col, 12), mark) << at.row << "," << at.col;
    }
}

TEST_F(Deductions, FieldsAreReadInTheBlocksOfTheirScreen) {
    // PgDn ends a block; the next figure typed lands on the first field of
    // the next block.
    const struct {
        const char* what;
        size_t screen;
        std::string keys;
        const char* code;
        int element;
    } cases[] = {
        {"D1 after the pairs", 2, "{PgDn}7", "D1", 23},
        {"D2 first screen, second column", 3, "{PgDn}7", "D2", 13},
        {"D2 second screen, third column", 4, "{PgDn}{PgDn}7", "D2", 47},
        {"D3 second group", 6, "{PgDn}7", "D3", 14},
        {"D8 lines without percentage", 8, "{PgDn}7", "D8", 13},
        {"D4 investment lines", 9, "{PgDn}7", "D4", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(run(F_SOCDEDUC, skip(c.screen) + "+" + c.keys + "{PgDn} -"));
        const auto record = section(c.code);
        ASSERT_EQ(record.size(), 1u);
        for (int k = 1; k <= 70; ++k)
            EXPECT_EQ(record[0][k], k == c.element ? Amount::fromWhole(7) : Amount()) << "element " << k;
        deleteSection(p(), kCompany, c.code);
    }
}

TEST_F(Deductions, AcceptingWithoutOpeningWritesNothing) {
    storeSection("D1", {{2, 100'00}, {9, 200'00}});
    storeSection("D2", {{54, 1000'00}});  // its 80 % not stored yet
    storeSection("D7", {{1, 50'00}});
    ws().M_REGDEDU.fill(" ");
    const DeductionDigest digest = ws().A_DEDUC;
    ASSERT_TRUE(run(F_SOCDEDUC, skip(chain().size())));
    EXPECT_EQ(state("ESTADO"), "+ ");
    EXPECT_EQ(flags(), "        ");
    EXPECT_EQ(ws().A_DEDUC, digest);
    EXPECT_EQ(section("D2")[0][63], Amount()) << "the 80 % column is only written by a save";
    for (const char* code : {"D3", "D4", "D5", "D6", "D8"}) EXPECT_TRUE(section(code).empty()) << code;

    // Opened and accepted without a change: written.
    ASSERT_TRUE(run(F_SOCDEDUC, skip(7) + "+{PgDn} -"));
    EXPECT_EQ(state("ESTADO"), "  ");
    EXPECT_EQ(flags(), "+       ");
}

TEST_F(Deductions, SavesRefreshTheDigestAndSetThePageFlags) {
    struct Case {
        const char* what;
        std::string regime;
        std::string keys;  // from the first screen
        std::vector<std::pair<int, int64_t>> digest;  // elements expected, in cents
        std::string flags;
    };
    const std::vector<Case> cases = {
        {"D5 of another regime", "0", "+{PgDn} -", {}, "+       "},
        {"D5 of a cooperative", "4", "+{PgDn} -", {}, "      + "},
        {"D1 own group", "0", " +300{PgDn} -", {{2, 300'00}}, "  +     "},
        {"D1 general group", "0", "  +400{PgDn}{PgDn} -", {{3, 400'00}}, "   ++   "},
        {"D2 general group", "0", skip(3) + "+{Enter}500{PgDn}{PgDn} -", {{6, 500'00}}, "   ++   "},
        {"D2 80 %", "0", skip(5) + "+1000{PgDn} -", {{5, 800'00}}, "    +   "},
        {"D3 informative line only", "0", skip(6) + "+{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
                                                    "{Enter}{Enter}{Enter}{Enter}3{PgDn}{PgDn} -",
         {{8, 0}}, "     +  "},
        {"D7 bonus", "0", skip(7) + "+{Enter}{Enter}60{PgDn} -", {{28, 60'00}}, "+       "},
        {"D8 lines without percentage", "0", skip(8) + "+{PgDn}{Enter}70{PgDn} -", {{31, 70'00}}, " +      "},
        {"D4 group", "0", skip(9) + "+{Enter}80{PgDn}{PgDn} -", {{17, 80'00}, {18, 0}}, "  +     "},
        {"D6 reserve", "0", skip(10) + "+90{PgDn} ", {}, "       +"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* code : {"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"}) deleteSection(p(), kCompany, code);
        F_DATOSINI(p(), kCompany);
        ws().M_REGTRIBU = c.regime;
        ASSERT_TRUE(run(F_SOCDEDUC, c.keys));
        EXPECT_EQ(flags(), c.flags);
        for (auto [e, cents] : c.digest) EXPECT_EQ(ws().A_DEDUC[e], Amount::fromCents(cents)) << "element " << e;
        EXPECT_EQ(state("ESTADO"), "  ");
    }
}

TEST_F(Deductions, ResearchAtEightyPercentIsStoredWithItsAmount) {
    ASSERT_TRUE(run(F_SOCDEDUC, skip(5) + "+1000{Enter}{Enter}0.05{PgDn}q -"));
    EXPECT_EQ(seen(0, 8, 66, 12), shownAs(Amount::fromWhole(800)));
    EXPECT_EQ(seen(0, 10, 66, 12), shownAs(Amount::fromCents(4)));
    EXPECT_EQ(seen(0, 16, 66, 12), shownAs(Amount::fromCents(800'04)));
    const auto d2 = section("D2");
    ASSERT_EQ(d2.size(), 1u);
    EXPECT_EQ(d2[0][54], Amount::fromWhole(1000));
    EXPECT_EQ(d2[0][63], Amount::fromWhole(800));
    EXPECT_EQ(d2[0][65], Amount::fromCents(4));
    EXPECT_EQ(ws().A_DEDUC[5], Amount::fromCents(800'04));
}

TEST_F(Deductions, PendingTotalKeptInTheRecord) {
    storeSection("D5", {{1, 100'00}, {30, 7'00}});
    ASSERT_TRUE(run(F_SOCDEDUC, "+{Enter}250{PgDn} -"));
    EXPECT_EQ(section("D5")[0][29], Amount::fromWhole(350));
    EXPECT_EQ(section("D5")[0][30], Amount::fromWhole(7)) << "the cooperatives' total is not this screen's";

    ws().M_REGTRIBU = "4";
    ASSERT_TRUE(run(F_SOCDEDUC, "+{PgDn} -"));
    EXPECT_EQ(section("D5")[0][30], Amount::fromWhole(350));
}

TEST_F(Deductions, AbandonedScreenEndsTheChainKeepingTheEarlierOnes) {
    // The first D1 screen accepted with a change, Esc on the second.
    ASSERT_TRUE(run(F_SOCDEDUC, " +120{PgDn} +444{Esc}"));
    const auto d1 = section("D1");
    ASSERT_EQ(d1.size(), 1u);
    EXPECT_EQ(d1[0][2], Amount::fromWhole(120));
    EXPECT_EQ(d1[0][9], Amount()) << "the abandoned screen's figure";
    EXPECT_TRUE(section("D2").empty());

    // "-" at the confirmation discards the same way.
    ASSERT_TRUE(run(F_SOCDEDUC, " +55{PgDn}-"));
    EXPECT_EQ(section("D1")[0][2], Amount::fromWhole(120));
}

TEST_F(Deductions, OptionThreeOfTheOtherTaxDataMenu) {
    p().MPANTAMENU = p().screen().saveAll();
    ASSERT_TRUE(run(ENTRASOC, "3q -" + std::string("-")));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_NE(seen(0, 3, 1, 78).find("COMPENSACIÓN DE BASES IMPONIBLES"), std::string::npos);
}

// --- the screen texts ---------------------------------------------------------

TEST_F(Deductions, PagesOfTheTextsTableHoldALabelOnEveryFieldRowAndNothingUnderTheFields) {
    // Twelve pages of 19 records: the eleven screens and the cooperatives'
    // variant of the first, second.
    std::vector<ScreenPlaces> pages = {chain()[0], kCooperativeLosses};
    pages.insert(pages.end(), chain().begin() + 1, chain().end());
    xb::WorkArea& texts = p().areas.select(kAreaTexto);
    ASSERT_TRUE(texts.seek("D "));
    std::vector<std::string> records;
    for (; !texts.eof() && texts.text("CLAVE") == "D "; texts.skip(1)) records.push_back(texts.text("TEXTO"));
    ASSERT_EQ(records.size(), pages.size() * 19);

    for (size_t n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        EXPECT_FALSE(xb::isBlank(records[n * 19])) << "title";
        std::map<int, int> firstField;  // row -> column of its first field
        for (const Place& at : places(pages[n].runs)) {
            const std::string& line = records[n * 19 + 2 + static_cast<size_t>(at.row - 5)];
            const int width = at.percentage ? 5 : 12;
            EXPECT_TRUE(xb::isBlank(line.substr(static_cast<size_t>(at.col - 1), static_cast<size_t>(width))))
                << "under element " << at.element << ": " << xb::toUtf8(line);
            auto [it, fresh] = firstField.emplace(at.row, at.col);
            if (!fresh) it->second = std::min(it->second, at.col);
        }
        for (auto [row, col] : firstField) {
            const std::string& line = records[n * 19 + 2 + static_cast<size_t>(row - 5)];
            EXPECT_FALSE(xb::isBlank(line.substr(0, static_cast<size_t>(col - 2)))) << "no label on row " << row;
        }
    }
}

// --- the amounts applied per line ---------------------------------------------

TEST_F(Deductions, AppliedAmountsGoToTheSectionsThatExist) {
    storeSection("D1", {{1, 2000'00}, {2, 3000'00}, {9, 700'00}});
    storeSection("D3", {{1, 300'00}, {2, 500'00}, {14, 80'00}});
    rules::LiquidationLines L4;
    L4[1] = Amount::fromWhole(10000);
    L4[13] = Amount::fromWhole(1000);
    L4[14] = Amount::fromWhole(600);
    L4[15] = Amount::fromWhole(50);
    L4[17] = Amount::fromWhole(700);
    L4[18] = Amount::fromWhole(999);
    ASSERT_TRUE(F_CALCUDED(p(), L4));

    const auto d1 = section("D1");
    ASSERT_EQ(d1.size(), 1u);
    auto field = [](const OneBased<Amount, 70>& r, int f) { return r[f - 2]; };
    EXPECT_EQ(field(d1[0], kD1AppliedFirstLineField), Amount::fromWhole(1000));
    EXPECT_EQ(field(d1[0], kD1AppliedOwnGroupField), Amount::fromWhole(1000));
    EXPECT_EQ(field(d1[0], kD1AppliedGeneralField), Amount::fromWhole(700));
    EXPECT_EQ(d1[0][2], Amount::fromWhole(3000)) << "the lines themselves stay";
    const auto d3 = section("D3");
    EXPECT_EQ(field(d3[0], kD3AppliedFirstGroupField), Amount::fromWhole(300));
    EXPECT_EQ(field(d3[0], kD3AppliedFirstGroupField + 1), Amount::fromWhole(300));
    EXPECT_EQ(field(d3[0], kD3AppliedSecondGroupField), Amount::fromWhole(50));
    EXPECT_TRUE(section("D2").empty());
    EXPECT_TRUE(section("D4").empty());
}

TEST_F(Deductions, ScreenSavesKeepWhatTheLiquidationWroteBack) {
    auto element = [](int field) { return field - 2; };
    storeSection("D3", {{element(kD3AppliedFirstGroupField), 31'00}, {element(kD3AppliedFirstGroupField + 1), 32'00}});
    std::map<int, int64_t> d7, d8;
    for (int f : kD7AppliedInFullFields) d7[element(f)] = f * 100;
    for (int f : kD8AppliedInFullFields) d8[element(f)] = f * 100;
    storeSection("D7", d7);
    storeSection("D8", d8);
    // D3, D7 and D8 opened and accepted; "-" on D4.
    ASSERT_TRUE(run(F_SOCDEDUC, skip(6) + "+{PgDn}{PgDn} +{PgDn} +{PgDn}{PgDn} -"));
    EXPECT_EQ(state("ESTADO"), "  ");
    EXPECT_EQ(section("D3")[0][element(kD3AppliedFirstGroupField)], Amount::fromWhole(31));
    EXPECT_EQ(section("D3")[0][element(kD3AppliedFirstGroupField + 1)], Amount::fromWhole(32));
    for (int f : kD7AppliedInFullFields) EXPECT_EQ(section("D7")[0][element(f)], Amount::fromWhole(f)) << f;
    for (int f : kD8AppliedInFullFields) EXPECT_EQ(section("D8")[0][element(f)], Amount::fromWhole(f)) << f;
}

TEST_F(Deductions, LimitsFollowTheCompanyAndTheSettings) {
    ws().A_DEDUC[5] = Amount::fromWhole(1000);
    ws().A_DEDUC[11] = Amount::fromWhole(3000);
    ws().A_DEDUC[12] = Amount::fromWhole(3000);
    rules::LiquidationLines L4;
    L4[1] = Amount::fromWhole(10000);
    struct Case {
        const char *what, *regime, *type, *caps;
        int64_t line6, line8;
    };
    const Case cases[] = {
        {"general regime", "0", "1", "+", 1000, 5000},
        {"grouping with 40 % non-resident", "3", "3", "+", 400, 5000},
        {"without the cumulative caps", "0", "1", "-", 1000, 6000},
    };
    ws().M_NORETRAN = xb::Decimal(400000, 4);
    for (const Case& c : cases) {
        ws().M_REGTRIBU = c.regime;
        ws().M_TIPOTRAN = c.type;
        p().setSetting("MMEMLIMI2", c.caps);
        const rules::LimitArray limits = F_LIMILIQU(p(), L4);
        EXPECT_EQ(limits[5], Amount::fromWhole(c.line6)) << c.what;
        EXPECT_EQ(limits[7], Amount::fromWhole(c.line8)) << c.what;
    }
}

TEST_F(Deductions, AppliedGroupsShownBesideTheirLines) {
    rules::LiquidationLines L4;
    L4[1] = Amount::fromWhole(10000);
    for (int line = 3; line <= 8; ++line) L4[line] = Amount::fromWhole(line * 100);
    rules::LimitArray limits = rules::LimitArray::filled(Amount::fromWhole(99999));
    EXPECT_EQ(F_APLIDEDU(p(), L4, limits), Amount::fromWhole(3300));
    const std::pair<int, int> rowOfLine[] = {{3, 8}, {4, 10}, {5, 7}, {6, 13}, {7, 9}, {8, 11}};
    for (auto [line, row] : rowOfLine)
        EXPECT_EQ(xb::toUtf8(p().screen().text(row, 66, 12)), shownAs(Amount::fromWhole(line * 100))) << line;
}

}  // namespace
}  // namespace tav
