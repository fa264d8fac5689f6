#pragma once
// From the accounting result to the tax base. Every figure of the four
// correction screens ("A1" to "A4") and of the tax base screen ("A6") is a
// small function here over values only, so that the screens, the return
// pages and the submission file share one source for it. The rates and
// thresholds of the year are the named parameters below; all amounts are
// cents, every rounding half away from zero.
#include <array>

#include "runtime/date.h"
#include "runtime/number.h"
#include "store/adjustment_sections.h"

namespace tav::rules {

using xb::Amount;
using xb::Decimal;

// --- Parameters of the year ---------------------------------------------------
struct AdjustmentParameters {
    // Capitalisation reserve (art. 25 LIS): the reduction is at most this
    // percentage of the tax base before it.
    Decimal capitalisationReserveRate;
    // Offset of negative tax bases of earlier years (art. 26 LIS): a base up
    // to this amount a year is offset without percentage limit.
    Amount offsetFreeAmount;
    // The percentage that means "no percentage limit"; 0 is read as it.
    Decimal fullOffsetPercentage;
    // Levelling reserve of small companies (art. 105 LIS): the reduction is
    // at most this percentage of the base and this amount a year.
    Decimal levellingReserveRate;
    Amount levellingReserveCeiling;
    // Cooperatives (Ley 20/1990): the allocation to the mandatory reserve
    // fund lowers the base by at most this percentage of it.
    Decimal cooperativeAllocationRate;
    // Yearly amounts are prorated over a period of other length by days.
    int daysInYear;
};

const AdjustmentParameters& adjustments2017();

// --- Periods ------------------------------------------------------------------
// Days of the tax period, both ends counted.
int periodDays(xb::Date first, xb::Date last);
// A yearly amount for a period of `days` days: amount × days / 365, to cents.
Amount prorated(Amount yearly, int days, const AdjustmentParameters& p = adjustments2017());

// --- The correction screens "A1" to "A4" ----------------------------------------
using adjust::BaseLines;
using adjust::CorrectionLines;

// The result before tax of "A1": the accounting result with its income-tax
// line, [1] + [2] - [22].
Amount resultBeforeTax(const CorrectionLines& a);

struct CorrectionTotals {
    Amount increases;  // element 38
    Amount decreases;  // element 39
    Amount closing;    // element 40
};
// The totals of correction screen 1 to 4. Screen 1 leaves its income-tax
// line out of the totals (lines 3 to 14) and adds it to the closing result;
// screens 2 to 4 add lines 2 to 16.
CorrectionTotals correctionTotals(int screen, const CorrectionLines& a);
// Writes those totals into elements 38, 39 and 40.
void settleCorrections(int screen, CorrectionLines& a);

// --- The tax base screen "A6", figure by figure -----------------------------------
using Three = std::array<Amount, 3>;

// A decrease the base limits: what is claimed, up to a positive base.
Amount limitedDecrease(Amount claimed, Amount base);

// Amounts taken in turn against one limit: each takes what it claims (a
// negative claim as nothing) up to what the ones before it left.
Three takeInTurn(const Three& claims, Amount limit);

// The capitalisation reserve applied: the three amounts claimed, in turn,
// up to the rate of a positive base; nothing on a base that is not positive.
Three capitalisationReserve(const Three& claims, Amount base, const AdjustmentParameters& p = adjustments2017());

// The offset percentage as used and stored: 0 stands for the full one.
Decimal offsetPercentage(Decimal typed, const AdjustmentParameters& p = adjustments2017());

struct OffsetRequest {
    Amount requested{};     // as typed, or stored
    bool typed = false;     // the operator is leaving the request field
    Amount pending{};       // negative bases of earlier years pending
    Amount base{};          // the base before the capitalisation reserve
    Amount reserveApplied{};  // the capitalisation reserve applied
    Amount fixedPart{};     // offset in any case, before the percentage
    Decimal percentage{};   // of the base above the fixed part
    int days = 365;         // of the tax period
};
struct Offset {
    Amount requested;      // the request as it stands after the check
    Amount applied;
    bool refused = false;  // a typed request above the pending amount
};
// The offset of negative tax bases of earlier years. A typed request above
// what is pending (taken as at least 0) is cut to it and refused; any other
// recomputation requests the whole pending amount. On a positive base the
// request is at most the base; up to the yearly free amount (prorated) or
// with the full percentage all of it is applied, above it at most
// (base - fixed part) × percentage + fixed part; never more than the base
// left after the capitalisation reserve. Nothing on a base that is not
// positive.
Offset negativeBaseOffset(const OffsetRequest& r, const AdjustmentParameters& p = adjustments2017());

struct Levelling {
    Three addBacks;    // earlier reductions added back (base not positive)
    Three reductions;  // reductions applied (base positive)
};
// The levelling reserve. On a positive base the reductions claimed are
// applied in turn up to the rate of the base and the yearly ceiling
// (prorated); on a base that is not positive the earlier reductions are
// added back in turn up to the negative base.
Levelling levellingReserve(const Three& addBacks, const Three& reductions, Amount base, int days,
                           const AdjustmentParameters& p = adjustments2017());

// --- The tax base screen "A6", as a whole -------------------------------------------
// Which field group's check asks for the recomputation; Entry is the full
// recomputation when the screen opens.
enum class BaseStep : char {
    Entry = '0',
    Increases = '1',             // [15], [18]
    Decreases = '2',             // [16]
    LimitedDecrease = '3',       // [20]
    CooperativeAllocation = '4', // [19]
    CapitalisationReserve = '5', // [3], [29], [41]
    OffsetLimit = '6',           // [5], [6]
    OffsetRequest = '7',         // [17]
    LevellingReserve = '8',      // [7], [8], [31], [32], [43], [44]
};

struct BaseContext {
    bool cooperative = false;
    int days = 365;
    Amount earlierIncreases{};  // of "A1" to "A4"
    Amount earlierDecreases{};
};

// What the screen shows besides the elements themselves.
struct BaseFigures {
    Amount cumulativeIncreases;  // earlier increases + [38]
    Amount cumulativeDecreases;  // earlier decreases + [39]
    Amount baseBeforeReserves;   // after the limited decrease and the allocation
    Amount baseAfterOffset;      // after the capitalisation reserve and the offset
    Amount taxBase;              // [40]
    bool offsetRefused = false;
};

// Opens the tax base screen over the stored elements: the opening result
// from "A4", the pending negative bases from "D5" (a cooperative uses
// neither the offset lines nor keeps them; other regimes have no
// cooperative allocation) and the offset percentage as it will be used.
void openBase(BaseLines& a, Amount opening, Amount pendingNegativeBases, bool cooperative,
              const AdjustmentParameters& p = adjustments2017());

// Recomputes every figure of the screen after the check of `step`:
//   1. increases [38] and decreases [39] of the screen, the base [40];
//   2. the limited decrease [28] (copy [24]) on that base;
//   3. a cooperative's allocation: up to the rate of a positive base,
//      requested in full by every step up to the limited decrease, as typed
//      by its own; nothing on a base that is not positive;
//   4. both lower the base;
//   5. the capitalisation reserve [4], [30], [42];
//   6. the offset [17], [25] (not for cooperatives);
//   7. both lower the base;
//   8. the levelling reserve, claims below 0 taken as 0;
//   9. the tax base [40].
// Every applied amount follows the base of this recomputation, whichever
// field was checked, so what is stored always matches the base stored.
BaseFigures recomputeBase(BaseLines& a, BaseStep step, const BaseContext& ctx,
                          const AdjustmentParameters& p = adjustments2017());

}  // namespace tav::rules
