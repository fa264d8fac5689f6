// The volume of operations by territory and the split of the territories'
// share of the tax, case by case.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rules/joint_taxation.h"
#include "store/liquidation_sections.h"

namespace tav::rules {
namespace {

namespace l5 = liq::l5;
// Amounts and percentages alike are given in cents, so eur(40'00) is 40.00 and, as a percentage,
// 40.00 %.
Amount eur(int64_t cents) { return Amount::fromCents(cents); }

TEST(JointVolumes, PercentagesOfTheTerritoriesAndTheStateToTwoDecimals) {
    struct Case {
        const char* what;
        int64_t first, second;                 // cents
        std::array<int64_t, 4> volumes;        // cents
        std::array<int64_t, 4> percents;       // hundredths of a percent
        int64_t stateVolume, statePercent;
    };
    // Volume is first less second; each territory gets its volume over that to two decimals; the
    // State volume is the volume less the territories' and the State percentage is 100.00 less
    // theirs, so with thirds the State gets 100.00 - 66.66 = 33.34 rather than its own 33.33.
    const std::vector<Case> cases = {
        {"one territory with 400,000.00 of 1,000,000.00", 1000000'00, 0, {400000'00, 0, 0, 0},
         {40'00, 0, 0, 0}, 600000'00, 60'00},
        {"no volume: nothing for the territories, everything for the State", 0, 0, {0, 0, 0, 0},
         {0, 0, 0, 0}, 0, 100'00},
        {"amounts cancelling out give no volume either", 500'00, 500'00, {100'00, 0, 0, 0},
         {0, 0, 0, 0}, -100'00, 100'00},
        {"the second amount is taken from the first", 1000000'00, 200000'00, {100000'00, 0, 300000'00, 0},
         {12'50, 0, 37'50, 0}, 400000'00, 50'00},
        {"thirds rounded half away from zero", 3'00, 0, {1'00, 1'00, 0, 0}, {33'33, 33'33, 0, 0}, 1'00, 33'34},
        {"two thirds round up", 3'00, 0, {2'00, 0, 0, 0}, {66'67, 0, 0, 0}, 1'00, 33'33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JointVolumes a;
        a[conju::kFirstAmount] = eur(c.first);
        a[conju::kSecondAmount] = eur(c.second);
        for (int t = 1; t <= 4; ++t) a[conju::territoryVolume(t)] = eur(c.volumes[t - 1]);
        // settleVolumes fills the derived elements in place from the amounts; with no volume, as
        // in the cancelling case, territories get 0 and the State 100.00 even with a State volume
        // of -100.00.
        settleVolumes(a);
        EXPECT_EQ(a[conju::kVolume], eur(c.first - c.second));
        for (int t = 1; t <= 4; ++t) EXPECT_EQ(a[conju::territoryPercent(t)], eur(c.percents[t - 1])) << t;
        EXPECT_EQ(a[conju::kStateVolume], eur(c.stateVolume));
        EXPECT_EQ(a[conju::kStatePercent], eur(c.statePercent));
    }
}

TEST(JointVolumes, PercentagesAreStoredTimesAHundredAndGiveTheStatesProportion) {
    JointVolumes a;
    a[conju::kFirstAmount] = eur(1000000'00);
    a[conju::territoryVolume(1)] = eur(400000'00);
    settleVolumes(a);
    const JointVolumes stored = volumesToStored(a);
    // Percentages are stored a hundred times larger: 40.00 % is stored as 4000.00.
    EXPECT_EQ(stored[conju::territoryPercent(1)], eur(4000'00));
    EXPECT_EQ(stored[conju::kStatePercent], eur(6000'00));
    EXPECT_EQ(stored[conju::territoryVolume(1)], eur(400000'00)) << "amounts are stored as they are";
    // stateProportion turns the stored value into a fraction: 6000.00 gives 0.6000 and 10000.00
    // gives 1.
    EXPECT_EQ(stateProportion(stored[conju::kStatePercent]), xb::Decimal(6000, 4));

    OneBased<Amount, 70> record;
    // volumesFromStored undoes volumesToStored, dividing percentages by 100, so the round trip
    // returns the settled values.
    for (int k = 1; k <= conju::kElements; ++k) record[k] = stored[k];
    EXPECT_EQ(volumesFromStored(record), a) << "read back as shown";

    EXPECT_EQ(stateProportion(eur(10000'00)), xb::Decimal(1, 0));
    EXPECT_EQ(stateProportion(eur(3333'00)), xb::Decimal(3333, 4));
}

// A split opened from the liquidation with the territories' share and
// percentages (in hundredths).
TerritorySplit opened(int64_t share, std::array<int64_t, 4> percents, const OneBased<Amount, 70>& l6 = {}) {
    OneBased<Amount, 70> l5Record, tr;
    l5Record[l5::kTerritoriesShare] = eur(share);
    // Percentages come in hundredths and are multiplied by 100 to match the stored form, so 40'00
    // becomes 4000'00.
    for (int t = 1; t <= 4; ++t) tr[conju::territoryPercent(t)] = eur(percents[static_cast<size_t>(t - 1)] * 100);
    return openSplit(l5Record, tr, l6);
}

TEST(TerritorySplit, SharesFollowThePercentagesAndTheFourthTakesTheRest) {
    struct Case {
        const char* what;
        int64_t share;
        std::array<int64_t, 4> percents;  // hundredths
        std::array<int64_t, 4> shares;    // cents
    };
    const std::vector<Case> cases = {
        {"40, 10, 0, 0 of 10,000.00", 10000'00, {40'00, 10'00, 0, 0}, {8000'00, 2000'00, 0, 0}},
        {"percentages summing to 0", 10000'00, {0, 0, 0, 0}, {0, 0, 0, 10000'00}},
        {"thirds: the cent left goes to the fourth", 100'00, {1'00, 1'00, 1'00, 0}, {33'33, 33'33, 33'33, 1}},
        {"the fourth's own percentage", 1000'00, {25'00, 25'00, 25'00, 25'00}, {250'00, 250'00, 250'00, 250'00}},
        {"a refund is shared the same way", -1000'00, {30'00, 10'00, 0, 0}, {-750'00, -250'00, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TerritorySplit s = opened(c.share, c.percents);
        Amount sum;
        // The fourth is left with what the others did not take, so the four shares sum to the
        // total, as the thirds case shows with its one cent.
        for (int t = 1; t <= 4; ++t) {
            EXPECT_EQ(s.at(t, split::kShare), eur(c.shares[static_cast<size_t>(t - 1)])) << "territory " << t;
            // s.percent is read back in hundredths, undoing the factor of 100 from opened().
            EXPECT_EQ(s.percent[t], eur(c.percents[static_cast<size_t>(t - 1)])) << "territory " << t;
            sum += s.at(t, split::kShare);
        }
        EXPECT_EQ(sum, eur(c.share));
        EXPECT_EQ(s.at(split::kTotal, split::kShare), eur(c.share));
    }
}

TEST(TerritorySplit, TheTotalBlockComesFromTheLiquidation) {
    OneBased<Amount, 70> l5Record, tr, l6;
    l5Record[l5::kTerritoriesShare] = eur(1000'00);
    // Subtractions fill total offsets 1 to 3 and additions offsets 8 to 10, as the reads below
    // show: 10.00, 30.00 and 3.00.
    for (int i = 0; i < 3; ++i) {
        l5Record[l5::kTerritoriesSubtractions[i]] = eur((i + 1) * 10'00);
        l5Record[l5::kTerritoriesAdditions[i]] = eur((i + 1) * 1'00);
    }
    // Difference and result come from the liquidation as they are: 1000 - 60 = 940 and 940 + 6 =
    // 946.
    l5Record[l5::kTerritoriesDifference] = eur(940'00);
    l5Record[l5::kTerritoriesResult] = eur(946'00);
    const TerritorySplit s = openSplit(l5Record, tr, l6);
    const int total = split::kTotal;
    EXPECT_EQ(s.at(total, 1), eur(10'00));
    EXPECT_EQ(s.at(total, 3), eur(30'00));
    EXPECT_EQ(s.at(total, 10), eur(3'00));
    EXPECT_EQ(s.at(total, split::kAfterSubtractions), eur(940'00));
    EXPECT_EQ(s.at(total, split::kToPay), eur(946'00));
    // No percentages: the fourth territory carries the whole block.
    for (int o : {0, 1, 2, 3, 6, 8, 9, 10, 11}) EXPECT_EQ(s.at(4, o), s.at(total, o)) << "offset " << o;
}

TEST(TerritorySplit, EntriesSettleTheirTerritoryAndTheFourth) {
    OneBased<Amount, 70> stored;
    TerritorySplit s = opened(10000'00, {40'00, 10'00, 0, 0}, stored);
    // Territory 1: 8000.00 share less 300.00 and 100.00 gives 7600.00, plus 50.00 at offset 8
    // gives 7650.00; territory 2: 2000.00 - 150.00 = 1850.00.
    s.at(split::kTotal, 1) = eur(500'00);  // the liquidation's first subtraction
    s.at(1, 1) = eur(300'00);
    s.at(1, 2) = eur(100'00);
    s.at(1, 8) = eur(50'00);
    s.at(2, 1) = eur(150'00);
    settleSplit(s, 0);
    EXPECT_EQ(s.at(1, split::kAfterSubtractions), eur(7600'00));
    EXPECT_EQ(s.at(1, split::kToPay), eur(7650'00));
    EXPECT_EQ(s.at(2, split::kAfterSubtractions), eur(1850'00));
    // The fourth gets the total less the other territories offset by offset, so offset 2 is 0 -
    // 100.00 and offset 8 is -50.00; with a zero share its result is 0 - 50.00 + 100.00, then
    // -50.00 more to pay.
    EXPECT_EQ(s.at(4, 1), eur(50'00)) << "500.00 less 300.00 and 150.00";
    EXPECT_EQ(s.at(4, 2), eur(-100'00));
    EXPECT_EQ(s.at(4, split::kAfterSubtractions), eur(0 - 50'00 + 100'00));
    EXPECT_EQ(s.at(4, split::kToPay), s.at(4, split::kAfterSubtractions) - eur(50'00));
}

TEST(TerritorySplit, StoredFieldsHoldTerritoriesOneToThreeWithoutTheirResults) {
    OneBased<Amount, 70> l6;
    // Territory 2, offset 1 is stored at element 12 (field 14); offset 8 of
    // territory 3 at element 28 (field 30); a share stored before is not
    // taken back: the shares are those of the liquidation now.
    l6[12] = eur(77'00);
    l6[28] = eur(5'00);
    l6[11] = eur(123'00);
    TerritorySplit s = opened(10000'00, {40'00, 10'00, 0, 0}, l6);
    EXPECT_EQ(s.at(2, 1), eur(77'00));
    EXPECT_EQ(s.at(3, 8), eur(5'00));
    EXPECT_EQ(s.at(2, split::kShare), eur(2000'00));
    // 2000.00 - 77.00 = 1923.00.
    EXPECT_EQ(s.at(2, split::kAfterSubtractions), eur(1923'00));

    // Territory t uses elements 10(t-1)+1 to 10t: offsets 0 to 5 go to 10(t-1)+o+1 and offsets 7
    // to 10 to 10(t-1)+o, so element 12 is territory 2 offset 1 and element 30 territory 3 offset
    // 10; elements 31 to 70 stay zero.
    const OneBased<Amount, 70> back = splitToStored(s);
    EXPECT_EQ(back[1], eur(8000'00)) << "field 3: territory 1's share";
    EXPECT_EQ(back[11], eur(2000'00)) << "field 13: territory 2's share";
    EXPECT_EQ(back[12], eur(77'00));
    EXPECT_EQ(back[28], eur(5'00));
    for (int k = 31; k <= 70; ++k) EXPECT_TRUE(back[k].isZero()) << "element " << k;
    // Offsets 6 and 11 (the results) have no stored element.
    EXPECT_EQ(l6::storedElement(1, 6), 0);
    EXPECT_EQ(l6::storedElement(3, 11), 0);
    EXPECT_EQ(l6::storedElement(1, 7), 7);
    EXPECT_EQ(l6::storedElement(3, 10), 30);
}

}  // namespace
}  // namespace tav::rules
