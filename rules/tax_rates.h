#pragma once
// The tax rates of 2017 (LIS art. 29 and the regimes that have their own),
// and the slice of the base that new entities pay at the reduced rate.
// Rates are percents with no decimals, as the rate field of the gross tax
// screen holds them.
#include <string_view>

#include "runtime/date.h"
#include "runtime/number.h"

namespace tav::rules {

inline xb::Decimal ratePercent(int whole) { return xb::Decimal(whole, 0); }

// The general rate (art. 29.1 LIS).
inline const xb::Decimal kGeneralRate = ratePercent(25);
// New entities: 15 % in their first profitable periods (art. 29.1 LIS);
// under the transitional provision 22 only on the first 300,000.00 of the
// base, with 20 % on the rest.
inline const xb::Decimal kNewEntityRate = ratePercent(15);
inline const xb::Decimal kNewEntityUpperRate = ratePercent(20);
inline const xb::Amount kNewEntitySlice = xb::Amount::fromWhole(300000);
// Entities of Title II of Ley 49/2002 (art. 10), partially exempt entities
// (at the general rate), and investment companies and funds (art. 29.4
// LIS).
inline const xb::Decimal kNonProfitRate = ratePercent(10);
inline const xb::Decimal kPartiallyExemptRate = ratePercent(25);
inline const xb::Decimal kInvestmentRate = ratePercent(1);
// Cooperatives: the other (extra-cooperative) results pay the general rate.
inline const xb::Decimal kCooperativeOtherResultsRate = ratePercent(25);
// Transparency: the part of the base of partners that cannot be identified
// pays the general rate; ZEC entities pay 1 % on the amount declared so.
inline const xb::Decimal kUnidentifiedPartnersRate = ratePercent(25);
inline const xb::Decimal kZecAmountRate = ratePercent(1);

// The reduced-rate classes of a new entity (M_REDUDIME): "4" the rate of
// art. 29.1 LIS on the whole base, "5" the transitional provision 22 with
// its slice.
inline bool hasReducedRateClass(std::string_view reducedClass) { return reducedClass == "4" || reducedClass == "5"; }
inline bool hasSliceClass(std::string_view reducedClass) { return reducedClass == "5"; }

// Whether a rate is one the slice of a class "5" entity applies to: the
// general rate or the reduced one.
inline bool sliceApplies(xb::Decimal rate) { return rate == kGeneralRate || rate == kNewEntityRate; }

// M_REDUDIAS: the slice in proportion to the days of the period `from` to
// `to` over 365 days, or over 366 for a period that starts by 28-02-2016
// and ends by 28-02-2017 (a twelve-month period that may hold 29-02-2016).
xb::Amount reducedRateSlice(xb::Date from, xb::Date to);

}  // namespace tav::rules
