#include "runtime/cp850.h"

#include <gtest/gtest.h>

namespace {

using namespace xb::literals;

TEST(Cp850, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(xb::fromUtf8(xb::toUtf8(all)), all);
}

TEST(Cp850, TableIsABijection) {
    // No two bytes share a code point, and every code point maps back.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(xb::unicodeToCp850(xb::cp850ToUnicode(static_cast<unsigned char>(b))), b) << b;
}

TEST(Cp850, KnownCharacters) {
    struct Case { const char* utf8; unsigned char byte; };
    const Case cases[] = {
        {"ñ", 0xA4}, {"Ñ", 0xA5}, {"á", 0xA0}, {"é", 0x82}, {"í", 0xA1}, {"ó", 0xA2},
        {"ú", 0xA3}, {"Á", 0xB5}, {"É", 0x90}, {"Í", 0xD6}, {"Ó", 0xE0}, {"Ú", 0xE9},
        {"ü", 0x81}, {"Ü", 0x9A}, {"ç", 0x87}, {"Ç", 0x80}, {"¿", 0xA8}, {"¡", 0xAD},
        {"ª", 0xA6}, {"º", 0xA7}, {"€", 0}, {"░", 0xB0}, {"▒", 0xB1}, {"▓", 0xB2},
        {"╔", 0xC9}, {"═", 0xCD}, {"╗", 0xBB}, {"║", 0xBA}, {"╝", 0xBC}, {"╚", 0xC8},
        {"─", 0xC4}, {"│", 0xB3}, {"┌", 0xDA}, {"┘", 0xD9}, {"█", 0xDB}, {"■", 0xFE},
        {"\xc2\xa0", 0xFF},
    };
    for (const Case& c : cases) {
        const std::string expected =
            c.byte ? std::string(1, static_cast<char>(c.byte)) : std::string("?");
        EXPECT_EQ(xb::fromUtf8(c.utf8), expected) << c.utf8;
        if (c.byte) {
            EXPECT_EQ(xb::toUtf8(expected), c.utf8);
        }
    }
}

TEST(Cp850, UnmappableAndMalformedInputBecomesQuestionMarks) {
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"a€b", "a?b"},               // not in the code page
        {"x\xff" "y", "x?y"},         // invalid lead byte
        {"x\xc3", "x?"},              // truncated sequence at the end
        {"x\xc3" "y", "x?y"},         // truncated sequence before ASCII
        {"\x80\x80z", "??z"},         // stray continuation bytes
        {"😀", "?"},                  // outside the BMP
        {"\xe2\x96y", "?y"},           // three-byte sequence cut short
        {"\xc0\x80", "?"},             // overlong NUL
        {"\xed\xa0\x80", "?"},         // surrogate
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(xb::fromUtf8(c.in), c.out) << c.in;
}

TEST(Cp850, LiteralsAreConvertedAtCompileTime) {
    constexpr std::string_view seguro = "¿ SEGURO ?"_cpv;
    static_assert(seguro.size() == 10);
    static_assert(seguro[0] == '\xA8');
    static_assert("░░"_cpv == "\xB0\xB0");
    static_assert("╔═╗║╝═╚║"_cpv.size() == 8);
    EXPECT_EQ("Año"_cp, std::string("A\xA4o"));
    EXPECT_EQ(&"Año"_cp, &"Año"_cp);  // one string per literal
    EXPECT_EQ(xb::toUtf8("Salida de TAVIREN-17. Gracias por su utilización"_cp),
              "Salida de TAVIREN-17. Gracias por su utilización");
    EXPECT_EQ(""_cp, "");
}

}  // namespace
