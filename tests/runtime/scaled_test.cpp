#include "runtime/scaled.h"

#include <gtest/gtest.h>

namespace {

TEST(Scaled, ParsesFieldTextAtTheWantedDecimals) {
    struct Case {
        const char* text;
        int decimals;
        std::optional<int64_t> expected;
    };
    const Case cases[] = {
        {"", 2, 0},
        {"        ", 2, 0},
        {"  -12.50", 2, -1250},
        {"1.005", 2, 101},          // half away from zero
        {"-1.005", 2, -101},
        {"-0.004", 2, 0},           // no negative zero
        {"12", 3, 12000},
        {"12.3x9", 2, 1230},        // stops at the first bad byte
        {"+7", 0, 7},
        {"99999999999999999999", 0, std::nullopt},  // wider than 64 bits
        {"1.123456789012345678901", 2, 112},        // decimals past what we carry are dropped
    };
    for (const Case& c : cases) EXPECT_EQ(xb::parseScaled(c.text, c.decimals), c.expected) << c.text;
}

TEST(Scaled, RescalesWithRoundingAndRefusesOverflow) {
    EXPECT_EQ(xb::rescaleScaled(125, 2, 1), 13);
    EXPECT_EQ(xb::rescaleScaled(-125, 2, 1), -13);
    EXPECT_EQ(xb::rescaleScaled(124, 2, 1), 12);
    EXPECT_EQ(xb::rescaleScaled(5, 0, 3), 5000);
    EXPECT_EQ(xb::rescaleScaled(INT64_MAX / 2, 0, 2), std::nullopt);
}

}  // namespace
