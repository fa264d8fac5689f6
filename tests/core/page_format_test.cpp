#include "core/page_format.h"

#include <gtest/gtest.h>

#include "runtime/cp850.h"

namespace tav {
namespace {

using namespace xb::literals;

xb::Decimal dec(const char* text) { return *xb::Decimal::parse(text); }

// Bytes as a readable list, so that a failing case shows which one differs.
std::string bytes(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 32 && c < 127)
            out += static_cast<char>(c);
        else
            out += "<" + std::to_string(c) + ">";
    }
    return out;
}

TEST(PageAmounts, WidePictureOnlyBeyondTheEntryRange) {
    struct Case {
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {"0.01", "         0.01"},
        {"1234.5", "     1,234.50"},
        {"-1234.5", "    -1,234.50"},
        {"99999999.99", "99,999,999.99"},
        {"100000000.00", "100000,000.00"},  // one separator less
        {"-9999999.99", "-9,999,999.99"},
        {"-10000000.00", "-10000,000.00"},
        {"-10000000.01", "-10000,000.01"},
        {"999999999.99", "999999,999.99"},
        {"1000000000.00", "*************"},  // beyond the wide picture too
        {"2.675", "         2.68"},           // rounded half away from zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageAmountText(dec(c.value)), c.shown) << c.value;
    EXPECT_EQ(pageAmountPicture(dec("99999999.99")), kPageAmountPicture);
    EXPECT_EQ(pageAmountPicture(dec("99999999.991")), kPageWideAmountPicture);
    EXPECT_EQ(pageAmountPicture(dec("-9999999.99")), kPageAmountPicture);
}

TEST(PageAmounts, TextFilesStopAmountsAtColumn66) {
    struct Case {
        int col;
        bool textFile;
        int expected;
    };
    const Case cases[] = {{70, true, 66}, {70, false, 70}, {66, true, 66}, {67, true, 66}, {1, true, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(pageAmountColumn(c.col, c.textFile), c.expected) << c.col << " " << c.textFile;
}

TEST(FileFields, NumbersAreZeroFilledDigitsWithNForNegatives) {
    struct Case {
        const char* value;
        int width;
        std::string field;
    };
    const Case cases[] = {
        {"1.50", kOwnWidth, std::string(14, '0') + "150"},
        {"-1.50", kOwnWidth, "N" + std::string(13, '0') + "150"},
        {"0", kOwnWidth, std::string(17, '0')},
        {"0", 8, "00000000"},
        {"1.50", 17, std::string(14, '0') + "150"},  // width 17 is an amount too
        {"0.005", kOwnWidth, std::string(16, '0') + "1"},
        {"-0.004", kOwnWidth, std::string(17, '0')},  // rounds to zero: no "N"
        {"-99999999.99", kOwnWidth, "N0000009999999999"},
        // Far beyond the form's boxes (a share of a garbled coefficient):
        // cut to the leading digits, never an overflow.
        {"9999999999999999.99", kOwnWidth, "99999999999999999"},
        {"-9999999999999999.99", kOwnWidth, "N9999999999999999"},
        {"2500", 4, "2500"},
        {"25.5", 4, "0026"},
        {"-5", 3, "N05"},
        {"123456", 7, "0123456"},
        {"123456", 4, "1234"},  // too wide: the leading digits
        {"-123456", 4, "N123"},
        {"7", 1, "7"},
    };
    for (const Case& c : cases) {
        const std::string field = fileField(xb::Value(dec(c.value)), c.width, kDateYearMonthDay);
        EXPECT_EQ(field, c.field) << c.value << " in " << c.width;
    }
}

TEST(FileFields, TextDateAndFlagFieldsHaveExactWidths) {
    const xb::Date end = xb::Date::fromYmd(2017, 12, 31);
    struct Case {
        xb::Value value;
        int width;
        xb::DateFormat fmt;
        std::string field;
    };
    const Case cases[] = {
        {xb::Value("Peña & Cía, S.L."_cp), 20, kDateYearMonthDay, "PE\xD1" "A & C A, S.L.    "},
        {xb::Value("  abc  "), kOwnWidth, kDateYearMonthDay, "ABC    "},  // its own length
        {xb::Value("  abc  "), 5, kDateYearMonthDay, "ABC  "},
        {xb::Value("ABCDEFG"), 3, kDateYearMonthDay, "ABC"},
        {xb::Value(""), 4, kDateYearMonthDay, "    "},
        {xb::Value(end), kOwnWidth, kDateYearMonthDay, "20171231"},
        {xb::Value(end), 6, kDateDayMonthYear6, "311217"},
        {xb::Value(xb::Date()), kOwnWidth, kDateYearMonthDay, "        "},
        {xb::Value(xb::Date()), 6, kDateDayMonthYear6, "      "},
        {xb::Value(end), kOwnWidth, xb::DateFormat{"dd-mm-yy", false, 1920}, "31-12-17"},
        {xb::Value(true), kOwnWidth, kDateYearMonthDay, "1"},
        {xb::Value(false), kOwnWidth, kDateYearMonthDay, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytes(fileField(c.value, c.width, c.fmt)), bytes(c.field)) << c.value;
}

// Every character that matters in the data: the Spanish letters, the other
// accented letters of code page 850, ordinal marks, inverted marks, box
// drawing and the ASCII codes the filters drop.
struct Conversion {
    std::string in;
    std::string alfamin;
    std::string alfanum;
};

const Conversion kConversions[] = {
    {"ñ"_cp, "\xF1", "\xD1"},
    {"Ñ"_cp, "\xD1", "\xD1"},
    {"ç"_cp, "\xE7", "\xC7"},
    {"Ç"_cp, "\xC7", "\xC7"},
    {"á"_cp, "\xE1", " "},
    {"é"_cp, "\xE9", " "},
    {"í"_cp, "\xED", " "},
    {"ó"_cp, "\xF3", " "},
    {"ú"_cp, "\xFA", " "},
    {"Á"_cp, " ", " "},
    {"É"_cp, " ", " "},
    {"Í"_cp, " ", " "},
    {"Ó"_cp, " ", " "},
    {"Ú"_cp, " ", " "},
    {"à"_cp, " ", " "},
    {"è"_cp, " ", " "},
    {"ü"_cp, " ", " "},
    {"Ü"_cp, " ", " "},
    {"ª"_cp, " ", " "},
    {"º"_cp, " ", " "},
    {"¿"_cp, " ", " "},
    {"¡"_cp, " ", " "},
    {"╔"_cp, " ", " "},
    {"═"_cp, " ", " "},
    {"║"_cp, " ", " "},
    {"░"_cp, " ", " "},
    {"»"_cp, " ", " "},
    {"a", "a", "A"},
    {"z", "z", "Z"},
    {"Z", "Z", "Z"},
    {"0", "0", "0"},
    {"9", "9", "9"},
    {":", ":", ":"},
    {";", ";", ";"},
    {"<", "<", " "},
    {"@", "@", " "},
    {"/", "/", " "},
    {"\\", "\\", " "},
    {"]", "]", " "},
    {"^", " ", " "},
    {"_", "_", "_"},
    {"`", " ", " "},
    {"{", " ", " "},
    {"~", " ", " "},
    {"&", "&", "&"},
    {"'", "'", "'"},
    {",", ",", ","},
    {"-", "-", "-"},
    {".", ".", "."},
    {"\"", "\"", " "},
    {"(", "(", " "},
    {"\t", " ", " "},
};

TEST(CharacterFilters, EachCharacterAsTheFilesNeedIt) {
    for (const Conversion& c : kConversions) {
        // Between two letters, so that trimming does not hide the result.
        EXPECT_EQ(bytes(F_ALFAMIN("x" + c.in + "x")), bytes("x" + c.alfamin + "x")) << bytes(c.in);
        EXPECT_EQ(bytes(F_ALFANUM("X" + c.in + "X")), bytes("X" + c.alfanum + "X")) << bytes(c.in);
    }
}

TEST(CharacterFilters, BlanksAtTheEnds) {
    // F_ALFAMIN keeps leading blanks (a line's indentation) and drops
    // trailing ones; F_ALFANUM trims both.
    EXPECT_EQ(F_ALFAMIN("   Año 2017   "_cp), "   A\xF1o 2017");
    EXPECT_EQ(F_ALFANUM("   Año 2017   "_cp), "A\xD1O 2017");
    EXPECT_EQ(F_ALFAMIN(""), "");
    EXPECT_EQ(F_ALFANUM("    "), "");
    // A blank that a character becomes at the end stays: only blanks that
    // were there are trimmed.
    EXPECT_EQ(F_ALFAMIN("Sí"_cp), "S\xED");
    EXPECT_EQ(F_ALFANUM("Cía"_cp), "C A");
    EXPECT_EQ(F_ALFANUM("Peña & Cía, S.L."_cp), "PE\xD1" "A & C A, S.L.");
    // The file name on page 1: its backslashes become blanks and the field
    // trims the leading one.
    EXPECT_EQ(F_ALFANUM("\\AEAT\\200\\20017012.SOC"), " AEAT 200 20017012.SOC");
    EXPECT_EQ(fileTextField("\\AEAT\\200\\20017012.SOC", 20), "AEAT 200 20017012.SO");
}

}  // namespace
}  // namespace tav
