// Index key expressions: the forms the tables use, numeric keys (including
// negatives and blanks), STR widths and rounding, and refused expressions.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/key_expr.h"

namespace {

// EMPRESA N 3, APARTADO C 2, IMPORTE N 6 2, FECHA D 8, NOMBRE C 4, ACTIVO L 1.
xb::Schema schema() {
    return {{"EMPRESA", 'N', 3, 0, 1},  {"APARTADO", 'C', 2, 0, 4}, {"IMPORTE", 'N', 6, 2, 6},
            {"FECHA", 'D', 8, 0, 12},   {"NOMBRE", 'C', 4, 0, 20},  {"ACTIVO", 'L', 1, 0, 24}};
}

// A record buffer: flag + fields laid out as in schema().
std::string record(const std::string& empresa, const std::string& apartado, const std::string& importe = "  0.00",
                   const std::string& fecha = "20171231", const std::string& nombre = "ABCD") {
    return " " + empresa + apartado + importe + fecha + nombre + "T";
}

TEST(KeyExpression, CharacterKeysOfTheTables) {
    struct Case {
        const char* expr;
        std::string record;
        const char* key;
    } cases[] = {
        {"str(EMPRESA)+APARTADO", record("  1", "I3"), "  1I3"},
        {"str(EMPRESA,3)+APARTADO", record(" 12", "B "), " 12B "},
        {"APARTADO+STR(EMPRESA,3)", record("998", "EC"), "EC998"},
        {"  Str ( empresa , 3 ) + apartado ", record("998", "EC"), "998EC"},
        {"APARTADO", record("  1", "pe"), "pe"},
        {"STR(EMPRESA)", record("   ", "I3"), "  0"},       // a never-written field reads 0
        {"STR(EMPRESA,5)", record(" 12", "I3"), "   12"},
        {"STR(EMPRESA,2)", record("123", "I3"), "**"},       // too wide for the length
        {"STR(IMPORTE)", record("  1", "I3", "-12.50"), "-12.50"},
        {"STR(IMPORTE,4)", record("  1", "I3", "  2.50"), "   3"},   // half away from zero
        {"STR(IMPORTE,4)", record("  1", "I3", " -2.50"), "  -3"},
        {"STR(IMPORTE,6,1)", record("  1", "I3", "  0.04"), "   0.0"},
        {"STR(IMPORTE,6,1)", record("  1", "I3", " -0.04"), "   0.0"},  // no negative zero
        {"DTOS(FECHA)+NOMBRE", record("  1", "I3", "  0.00", "20171231", "\xA4\xA5  "), "20171231\xA4\xA5  "},
        {"FECHA", record("  1", "I3"), "20171231"},
    };
    for (const Case& c : cases) {
        xb::KeyExpression e = xb::KeyExpression::compile(c.expr, schema());
        EXPECT_EQ(e.evaluate(c.record), c.key) << c.expr;
        EXPECT_EQ(e.keySize(), static_cast<int>(std::string(c.key).size())) << c.expr;
        EXPECT_FALSE(e.isNumeric()) << c.expr;
        EXPECT_EQ(e.text(), c.expr);
    }
}

TEST(KeyExpression, NumericKeysSortLikeTheirNumbers) {
    xb::KeyExpression e = xb::KeyExpression::compile("importe", schema());
    EXPECT_TRUE(e.isNumeric());
    EXPECT_EQ(e.keySize(), 6);
    EXPECT_EQ(e.decimals(), 2);
    struct Case {
        const char* field;
        const char* key;
    } cases[] = {
        {"-12.50", ",+*.',"}, {"  1.00", "001.00"}, {"999.99", "999.99"}, {"  0.00", "000.00"},
        {"      ", "000.00"}, {" -0.01", ",,,.,+"}, {"-99.99", ",##.##"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(e.evaluate(record("  1", "I3", c.field)), c.key) << c.field;
        EXPECT_EQ(xb::numericKeyFromField(c.field, 2), c.key) << c.field;
    }
    // Byte order equals numeric order across signs.
    std::vector<double> values = {-99.99, -12.5, -12.4, -1, -0.01, 0, 0.01, 1, 12.5, 999.99};
    std::vector<std::string> keys;
    for (double v : values) keys.push_back(xb::numericKey(v, 6, 2));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

TEST(KeyExpression, NumericKeysForSeek) {
    EXPECT_EQ(xb::numericKey(12, 3, 0), "012");
    EXPECT_EQ(xb::numericKey(1, 3, 0), "001");
    EXPECT_EQ(xb::numericKey(998, 3, 0), "998");
    EXPECT_EQ(xb::numericKey(-12.5, 6, 2), ",+*.',");
    EXPECT_EQ(xb::numericKey(1.005, 6, 2), "001.01");   // on the decimal text, not the binary value
    EXPECT_EQ(xb::numericKey(2.675, 6, 2), "002.68");
    EXPECT_EQ(xb::numericKeyScaled(-1250, 2, 6, 2), ",+*.',");
    // Too wide: beyond every stored key of the same sign.
    EXPECT_GT(xb::numericKey(1000, 3, 0), "999");
    EXPECT_LT(xb::numericKey(-1000, 3, 0), xb::numericKey(-99, 3, 0));
}

TEST(KeyExpression, NumericKeysShownAsNumbers) {
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {{"001", "  1"}, {"998", "998"}, {"000", "  0"}, {",+*.',", "-12.50"},
                 {"000.50", "  0.50"}, {",,,.,+", " -0.01"}, {",,'", " -5"}};
    for (const Case& c : cases) EXPECT_EQ(xb::numericKeyToText(c.key), c.text) << c.key;
}

TEST(KeyExpression, RefusesWhatItCannotEvaluate) {
    const char* bad[] = {
        "",                      // nothing
        "NOEXISTE",              // unknown field
        "str(APARTADO)",         // STR of a character field
        "EMPRESA+APARTADO",      // a number joined without STR
        "UPPER(APARTADO)",       // function not supported
        "str(EMPRESA",           // unbalanced
        "APARTADO+",             // dangling operator
        "APARTADO APARTADO",     // trailing text
        "ACTIVO",                // logical field
        "DTOS(EMPRESA)",         // DTOS of a number
        "str(EMPRESA,0)",        // zero length
        "str(EMPRESA,3,2)",      // decimals that leave no room
    };
    for (const char* text : bad) {
        try {
            xb::KeyExpression::compile(text, schema());
            ADD_FAILURE() << "accepted: " << text;
        } catch (const xb::KeyExprError& e) {
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << "message names the expression";
        }
    }
}

TEST(KeyExpression, ShortRecordReadsAsBlanks) {
    xb::KeyExpression e = xb::KeyExpression::compile("APARTADO+NOMBRE", schema());
    EXPECT_EQ(e.evaluate(" 12"), "      ");  // no byte of either field
    EXPECT_EQ(e.evaluate(" 12AB"), "B     ");  // a field cut short
}

}  // namespace
