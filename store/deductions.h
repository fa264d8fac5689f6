#pragma once
// The deduction sections "D1" to "D8" as the workspace sees them: the
// digest A_DEDUC built from their amounts, the page flags their saves set,
// and the fields where the liquidation stores the amount applied per line.
//
// Amount k of a section is element k (field k + 2). The digest:
//   1  D1 element 1               2  sum of D1 2-8        3  sum of D1 9-34
//   5  sum of D2 63-70 (80 %)     6  sum of D2 1-51       7  D2 element 53
//   8  sum of D3 1-12             10 D4 element 24        11-16 D4 elements 1-6
//   17 D4 element 7 + sum of D4 8-22                      18 0
//   24 sum of D3 14-27            28 sum of D7 12-18      29 sum of D8 15-23
//   30 sum of D8 24-26            31 sum of D8 13-14      32 sum of D7 46-48
//   33 D7 element 44              the other elements stay 0.
// The load of a company and the save of a screen group D4 and D8 alike, so
// the liquidation limits the same stored figures the same way whether or
// not a screen was saved since the company was chosen.
#include "runtime/number.h"
#include "store/one_based.h"
#include "store/workspace.h"

namespace tav {

using DeductionRecord = OneBased<Amount, 70>;
using DeductionDigest = OneBased<Amount, 33>;

// Recomputes the digest elements that section "D<digit>" feeds from its
// record (all zeros for a missing section). Sections 5 and 6 feed none.
void refreshDeductionDigest(DeductionDigest& digest, char digit, const DeductionRecord& record);

// Sets the page flags that a save of section "D<digit>" with `record` turns
// on; flags are only ever set here, never cleared. Section 5 sets the
// offsets page of its regime (M_REGTRIBU "4" is a cooperative).
void markDeductionPages(Workspace& ws, char digit, const DeductionRecord& record);

// "D5" keeps the total of what is pending from earlier years: element 29
// the negative tax bases (adjust::kD5PendingNegativeBases, which the
// adjustments offset), element 30 a cooperative's negative tax amounts,
// which its liquidation offsets.
inline constexpr int kD5PendingCooperativeAmounts = 30;

// Where the liquidation writes the amount applied of each line (field
// numbers of the records, not elements).
inline constexpr int kD1AppliedFirstLineField = 37;   // element 1
inline constexpr int kD1AppliedOwnGroupField = 38;    // elements 1-8, cumulative
inline constexpr int kD1AppliedGeneralField = 39;     // elements 9-34
inline constexpr int kD2AppliedGeneralField = 64;     // D1 9-34 and D2 1-51, cumulative
inline constexpr int kD3AppliedFirstGroupField = 33;  // elements 1-12, one field each (33-44)
inline constexpr int kD3AppliedSecondGroupField = 46; // elements 14-27, one field each (46-59)
inline constexpr int kD4AppliedLinesField = 27;       // elements 1-7, one field each (27-33)
inline constexpr int kD4AppliedGroupField = 34;       // elements 7-22, cumulative
// The deductions applied in full: lines 9-11 of "L2" go back into "D7" and
// lines 12-14 into "D8". The screens of those sections keep these fields as
// they find them.
inline constexpr int kD7AppliedInFullFields[] = {41, 57, 58};
inline constexpr int kD8AppliedInFullFields[] = {41, 42, 43};

}  // namespace tav
