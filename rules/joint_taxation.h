#pragma once
// Joint taxation with the foral territories: the share of the volume of
// operations that each territory and the State take ("TR"), the State's
// proportion of the tax that the liquidation applies, and the split among
// the four other territories of their share of the tax ("L6"). Pure
// functions over values; all amounts are cents, every rounding half away
// from zero.
#include "runtime/number.h"
#include "store/one_based.h"
#include "store/special_sections.h"

namespace tav::rules {

using xb::Amount;
using xb::Decimal;

// --- Volume of operations ("TR") -------------------------------------------
// The record in memory, element k as in the section; the percentages
// (elements 9 to 13) hold 2 decimals as they show: 60.00 % is 60.00.
using JointVolumes = OneBased<Amount, conju::kElements>;

// Recomputes the screen from its entries (amounts 1 and 2 and the four
// territories' volumes): the volume 3 := 1 - 2; each territory's percentage
// := its volume / 3 x 100 to 2 decimals (0 when 3 is 0); the State's volume
// 8 := 3 less the territories'; its percentage 13 := 100 less theirs, or
// 100 when 3 is 0.
void settleVolumes(JointVolumes& a);

// The record as stored (percentages x 100) and back.
JointVolumes volumesFromStored(const OneBased<Amount, 70>& stored);
JointVolumes volumesToStored(const JointVolumes& shown);

// The State's proportion of the tax: its stored percentage / 10000, to 4
// decimals (6000 gives 0.6000); 1 without joint taxation.
Decimal stateProportion(Amount storedStatePercent);

// --- Split among the territories ("L6") -------------------------------------
// A block per territory (1 to 4) and one for the total (5), twelve amounts
// each, addressed by offset:
namespace split {
inline constexpr int kTotal = 5;
inline constexpr int kShare = 0;            // share of the tax
inline constexpr int kSubtractions[3] = {1, 2, 3};
inline constexpr int kAfterSubtractions = 6;
inline constexpr int kAdditions[3] = {8, 9, 10};
inline constexpr int kToPay = 11;
// Offsets 4, 5 and 7 are carried amounts with no field of their own.
inline constexpr int kOffsets = 12;
}  // namespace split

struct TerritorySplit {
    // AGRUPO 1-60: the five blocks.
    OneBased<Amount, 60> blocks;
    // AGRUPO 61-64: the territories' percentages (2 decimals); 65 their sum.
    OneBased<Amount, conju::kTerritories> percent;
    Amount percentTotal;

    Amount& at(int block, int offset) { return blocks[(block - 1) * split::kOffsets + 1 + offset]; }
    Amount at(int block, int offset) const { return blocks[(block - 1) * split::kOffsets + 1 + offset]; }
};

// Step by step as the split screen opens:
//  - the percentages from the stored "TR" record and the total block from
//    the stored "L5" record;
//  - the shares: with a percentage total, territories 1 to 3 get the total
//    share x their percentage / the total; territory 4 the rest;
//  - the entered amounts of territories 1 to 3 from the stored "L6" record
//    (empty when missing);
//  - every territory settled.
TerritorySplit openSplit(const OneBased<Amount, 70>& l5, const OneBased<Amount, 70>& tr,
                         const OneBased<Amount, 70>& l6);

// The shares of step 2 alone (territories 1 to 3 are left alone when the
// percentages sum to 0, so territory 4 takes the whole share).
void shareOut(TerritorySplit& s);

// After an entry of territory t (1 to 3; 0 for all of them): its amount
// after the subtractions := the share less offsets 1 to 5; its amount to pay
// := that plus offsets 7 to 10. Then territory 4 is the total less the
// three for the share, the subtractions, the additions and both results,
// and its own results are settled again the same way.
void settleSplit(TerritorySplit& s, int t);

// The stored record of the split: territories 1 to 3, offsets 0-5 and 7-10.
OneBased<Amount, 70> splitToStored(const TerritorySplit& s);

}  // namespace tav::rules
