// The slice of the base a class "5" new entity pays at the reduced rate,
// by the days of its period.
#include <gtest/gtest.h>

#include <vector>

#include "rules/tax_rates.h"

namespace tav::rules {
namespace {

using xb::Date;

TEST(ReducedRateSlice, InProportionToTheDaysOfThePeriod) {
    struct Case {
        const char* what;
        Date from, to;
        int64_t cents;
    };
    // The slice is 300,000.00 scaled by the days of the period over the days of a year. For
    // example, one day gives 300,000 / 365 = 821.92, and 183 days give 150,410.96. Both end dates
    // count as days. Only some periods that include 29-02 are counted over 366.
    const std::vector<Case> cases = {
        {"the calendar year 2017: 365 days", Date::fromYmd(2017, 1, 1), Date::fromYmd(2017, 12, 31), 300000'00},
        {"183 days", Date::fromYmd(2017, 7, 2), Date::fromYmd(2017, 12, 31), 150410'96},  // 300,000 x 183 / 365
        {"one day", Date::fromYmd(2017, 12, 31), Date::fromYmd(2017, 12, 31), 821'92},
        {"a twelve-month period over 29-02-2016: 366 days over 366", Date::fromYmd(2016, 2, 1),
         Date::fromYmd(2017, 1, 31), 300000'00},
        {"a period of 2016 ending on 28-02-2017 counts 366 days too", Date::fromYmd(2016, 2, 28),
         Date::fromYmd(2017, 2, 28), 300819'67},  // 367 days x 300,000 / 366
        {"starting on 29-02-2016: over 365", Date::fromYmd(2016, 2, 29), Date::fromYmd(2017, 2, 27), 300000'00},
        {"ending on 01-03-2017: over 365", Date::fromYmd(2016, 3, 2), Date::fromYmd(2017, 3, 1), 300000'00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reducedRateSlice(c.from, c.to), xb::Amount::fromCents(c.cents));
    }
}

}  // namespace
}  // namespace tav::rules
