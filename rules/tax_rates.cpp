#include "rules/tax_rates.h"

namespace tav::rules {

xb::Amount reducedRateSlice(xb::Date from, xb::Date to) {
    const int days = (to - from) + 1;
    const bool leapYearPeriod = to <= xb::Date::fromYmd(2017, 2, 28) && from <= xb::Date::fromYmd(2016, 2, 28);
    return (kNewEntitySlice * days).dividedBy(leapYearPeriod ? 366 : 365);
}

}  // namespace tav::rules
