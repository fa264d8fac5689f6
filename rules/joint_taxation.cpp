/*
 * Works out how the volume of operations and the tax are shared between the State and the
 * territories. settleVolumes derives the volume and the percentages from the entered amounts, and
 * the two converters move the percentages between their stored scale and the scale shown.
 * openSplit builds a TerritorySplit from the stored "L5", "TR" and "L6" records: first the
 * percentages, then the total block, then the shares, then the stored entries, then the results.
 * settleSplit keeps territory 4 as the remainder after every entry, and splitToStored writes the
 * entered blocks back.
 */
#include "rules/joint_taxation.h"

#include "store/liquidation_sections.h"

namespace tav::rules {

namespace {

namespace l5 = liq::l5;
using conju::kTerritories;

const Amount kWhole = Amount::fromWhole(100);  // 100.00 %

// volume / total x 100, to hundredths of a percent; 0 without a total.
Amount percentOf(Amount volume, Amount total) {
    if (total.isZero()) return Amount();
    // Multiplying before dividing keeps the hundredths: a volume of 1.00 out of 3.00 gives 100.00
    // / 3 = 33.33.
    return (volume * 100).dividedBy(total.toDecimal());
}

// Offset 6 holds the result itself, so the subtraction loop stops at 5 and the addition loop
// starts at 7; the carried offsets 4, 5 and 7 count here even though settleSplit gives them no
// remainder.
void settleResults(TerritorySplit& s, int block) {
    Amount after = s.at(block, split::kShare);
    for (int o = 1; o <= 5; ++o) after -= s.at(block, o);
    s.at(block, split::kAfterSubtractions) = after;
    Amount toPay = after;
    for (int o = 7; o <= 10; ++o) toPay += s.at(block, o);
    s.at(block, split::kToPay) = toPay;
}

}  // namespace

void settleVolumes(JointVolumes& a) {
    const Amount volume = a[conju::kFirstAmount] - a[conju::kSecondAmount];
    a[conju::kVolume] = volume;
    Amount territoriesVolume, territoriesPercent;
    for (int t = 1; t <= kTerritories; ++t) {
        a[conju::territoryPercent(t)] = percentOf(a[conju::territoryVolume(t)], volume);
        territoriesVolume += a[conju::territoryVolume(t)];
        territoriesPercent += a[conju::territoryPercent(t)];
    }
    // The State takes the remainder of the volume and of the rounded percentages, so the five
    // percentages always add up to 100.00; one territory with 1.00 of 3.00 gives 33.33 and the
    // State 66.67.
    a[conju::kStateVolume] = volume - territoriesVolume;
    a[conju::kStatePercent] = volume.isZero() ? kWhole : kWhole - territoriesPercent;
}

JointVolumes volumesFromStored(const OneBased<Amount, 70>& stored) {
    JointVolumes a;
    for (int k = 1; k <= conju::kElements; ++k)
        a[k] = k >= conju::kFirstTerritoryPercent ? stored[k].dividedBy(conju::kPercentStoredScale) : stored[k];
    return a;
}

JointVolumes volumesToStored(const JointVolumes& shown) {
    JointVolumes a = shown;
    for (int k = conju::kFirstTerritoryPercent; k <= conju::kElements; ++k) a[k] = shown[k] * conju::kPercentStoredScale;
    return a;
}

Decimal stateProportion(Amount storedStatePercent) {
    // The stored percentage is the percentage times kPercentStoredScale, so dividing by that scale
    // times 100 turns it into a fraction.
    return storedStatePercent.toDecimal().dividedBy(Decimal(conju::kPercentStoredScale * 100, 0), 4);
}

void shareOut(TerritorySplit& s) {
    const Amount total = s.at(split::kTotal, split::kShare);
    Amount given;
    for (int t = 1; t <= 3; ++t) {
        if (!s.percentTotal.isZero())
            s.at(t, split::kShare) = (total * s.percent[t].cents()).dividedBy(s.percentTotal.cents());
        given += s.at(t, split::kShare);
    }
    // Territory 4 takes whatever rounding leaves, so the four shares always add up to the total
    // share.
    s.at(4, split::kShare) = total - given;
}

TerritorySplit openSplit(const OneBased<Amount, 70>& l5Record, const OneBased<Amount, 70>& tr,
                         const OneBased<Amount, 70>& l6) {
    TerritorySplit s;
    for (int t = 1; t <= kTerritories; ++t) {
        s.percent[t] = tr[conju::territoryPercent(t)].dividedBy(conju::kPercentStoredScale);
        s.percentTotal += s.percent[t];
    }
    const int total = split::kTotal;
    s.at(total, split::kShare) = l5Record[l5::kTerritoriesShare];
    for (int i = 0; i < 3; ++i) {
        s.at(total, split::kSubtractions[i]) = l5Record[l5::kTerritoriesSubtractions[i]];
        s.at(total, split::kAdditions[i]) = l5Record[l5::kTerritoriesAdditions[i]];
    }
    s.at(total, 4) = l5Record[l5::kTerritoriesCarried[0]];
    s.at(total, 5) = l5Record[l5::kTerritoriesCarried[1]];
    s.at(total, 7) = l5Record[l5::kTerritoriesCarried[2]];
    s.at(total, split::kAfterSubtractions) = l5Record[l5::kTerritoriesDifference];
    s.at(total, split::kToPay) = l5Record[l5::kTerritoriesResult];
    shareOut(s);
    // What was entered before; the shares are those of the figures now.
    for (int t = 1; t <= l6::kStoredTerritories; ++t)
        for (int o = 1; o < split::kOffsets; ++o)
            if (const int k = l6::storedElement(t, o); k != 0) s.at(t, o) = l6[k];
    // With 0, every territory's results and territory 4's remainders are recomputed from the
    // figures just loaded.
    settleSplit(s, 0);
    return s;
}

void settleSplit(TerritorySplit& s, int t) {
    for (int u = 1; u <= 3; ++u)
        if (t == 0 || t == u) settleResults(s, u);
    for (int o : {0, 1, 2, 3, 6, 8, 9, 10, 11}) {
        Amount rest = s.at(split::kTotal, o);
        for (int u = 1; u <= 3; ++u) rest -= s.at(u, o);
        s.at(4, o) = rest;
    }
    settleResults(s, 4);
}

// Elements that storedElement does not map stay at their default value.
OneBased<Amount, 70> splitToStored(const TerritorySplit& s) {
    OneBased<Amount, 70> stored;
    for (int t = 1; t <= l6::kStoredTerritories; ++t)
        for (int o = 0; o < split::kOffsets; ++o)
            if (const int k = l6::storedElement(t, o); k != 0) stored[k] = s.at(t, o);
    return stored;
}

}  // namespace tav::rules
