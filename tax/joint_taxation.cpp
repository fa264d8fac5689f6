// The two screens of joint taxation. What they show is computed by
// rules/joint_taxation.h; they gather the entries and write the sections.
#include "tax/joint_taxation.h"

#include <string>
#include <string_view>

#include "core/entry_cycle.h"
#include "core/screen_kit.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "rules/joint_taxation.h"
#include "runtime/picture.h"
#include "store/special_sections.h"
#include "store/tables.h"
#include "tax/stored_figures.h"

namespace tav {

using rules::JointVolumes;
using rules::TerritorySplit;
using xb::Amount;

namespace {

constexpr std::string_view kEntryPicture = "99,999,999.99";
constexpr std::string_view kSplitPicture = "99999,999.99";
constexpr std::string_view kPercentPicture = "999.99";

// --- "TR" --------------------------------------------------------------------------

constexpr int kAmountCol = 49;
constexpr int kPercentCol = 63;
constexpr int kFirstVolumeRow = 10;
constexpr int kStateRow = 14;

void F_CONJU(Program& p, JointVolumes& a) {
    rules::settleVolumes(a);
    showAmount(p, 8, kAmountCol, a[conju::kVolume], kEntryPicture);
    for (int t = 1; t <= conju::kTerritories; ++t)
        showAmount(p, kFirstVolumeRow + t - 1, kPercentCol, a[conju::territoryPercent(t)], kPercentPicture);
    showAmount(p, kStateRow, kAmountCol, a[conju::kStateVolume], kEntryPicture);
    showAmount(p, kStateRow, kPercentCol, a[conju::kStatePercent], kPercentPicture);
}

}  // namespace

bool F_SOCCONJU(Program& p) {
    JointVolumes a;
    EntryScreen s;
    s.amounts = true;
    s.draw = [&] {
        F_TITULO(p, "TR");
        a = rules::volumesFromStored(firstAmounts(p, "TR"));
        F_CONJU(p, a);
    };
    auto settle = [&](xb::Get&) {
        F_CONJU(p, a);
        return true;
    };
    s.groups = {[&](xb::Read& read) {
        F_GET(read, 6, kAmountCol, "ACONJU[1]", a[conju::kFirstAmount], kEntryPicture, {}, settle);
        F_GET(read, 7, kAmountCol, "ACONJU[2]", a[conju::kSecondAmount], kEntryPicture, {}, settle);
        for (int t = 1; t <= conju::kTerritories; ++t)
            F_GET(read, kFirstVolumeRow + t - 1, kAmountCol, "ACONJU[" + std::to_string(conju::territoryVolume(t)) + "]",
                  a[conju::territoryVolume(t)], kEntryPicture, {}, settle);
    }};
    s.save = [&] {
        const JointVolumes stored = rules::volumesToStored(a);
        return writeSection(p, static_cast<int>(p.MNUMERO), "TR", 1,
                            [&](RecordImage& r, int) { putAmounts(r, stored); });
    };
    return runEntryScreen(p, s);
}

// --- "L6" --------------------------------------------------------------------------

namespace {

namespace split = rules::split;

constexpr int kColumns[6] = {0, 14, 27, 40, 53, 66};  // by block: territories 1-4, total
constexpr int kPercentRow = 8;
constexpr int kShareRow = 9;

// The screen row of an offset of a block.
int offsetRow(int offset) {
    switch (offset) {
        case split::kShare: return kShareRow;
        case split::kAfterSubtractions: return 13;
        case split::kToPay: return 17;
        default: return offset <= 3 ? 9 + offset : 6 + offset;  // 1-3 on rows 10-12, 8-10 on 14-16
    }
}

constexpr int kShownOffsets[] = {split::kShare, 1, 2, 3, split::kAfterSubtractions, 8, 9, 10, split::kToPay};

void showBlock(Program& p, const TerritorySplit& s, int block, bool withEntries) {
    for (int o : kShownOffsets) {
        const bool entry = o != split::kShare && o != split::kAfterSubtractions && o != split::kToPay;
        if (entry && !withEntries) continue;
        showAmount(p, offsetRow(o), kColumns[block], s.at(block, o), kSplitPicture);
    }
}

void F_LIQUI_6(Program& p, TerritorySplit& s, int territory) {
    rules::settleSplit(s, territory);
    p.titleColour();
    for (int t = 1; t <= 3; ++t)
        if (territory == 0 || territory == t) {
            showAmount(p, offsetRow(split::kAfterSubtractions), kColumns[t], s.at(t, split::kAfterSubtractions), kSplitPicture);
            showAmount(p, offsetRow(split::kToPay), kColumns[t], s.at(t, split::kToPay), kSplitPicture);
        }
    showBlock(p, s, 4, true);
    p.normalColour();
}

}  // namespace

bool F_LIQCONJU(Program& p) {
    TerritorySplit s;
    EntryScreen screen;
    screen.amounts = true;
    screen.draw = [&] {
        F_TITULO(p, "L6");
        s = rules::openSplit(firstAmounts(p, "L5"), firstAmounts(p, "TR"), firstAmounts(p, "L6"));
        p.titleColour();
        for (int t = 1; t <= conju::kTerritories; ++t)
            showAmount(p, kPercentRow, kColumns[t], s.percent[t], kPercentPicture);
        showAmount(p, kPercentRow, kColumns[split::kTotal], s.percentTotal, kPercentPicture);
        for (int t = 1; t <= 3; ++t) showAmount(p, kShareRow, kColumns[t], s.at(t, split::kShare), kSplitPicture);
        showBlock(p, s, split::kTotal, true);
        p.normalColour();
        F_LIQUI_6(p, s, 0);
    };
    auto field = [&](xb::Read& read, int t, int offset) {
        F_GET(read, offsetRow(offset), kColumns[t], "AGRUPO[" + std::to_string((t - 1) * split::kOffsets + 1 + offset) + "]",
              s.at(t, offset), kSplitPicture, {}, [&p, &s, t](xb::Get&) {
                  F_LIQUI_6(p, s, t);
                  return true;
              });
    };
    screen.groups = {[&](xb::Read& read) {
        // Down each territory's column: the subtractions, then the additions.
        for (int t = 1; t <= 3; ++t)
            for (int o : split::kSubtractions) field(read, t, o);
        for (int t = 1; t <= 3; ++t)
            for (int o : split::kAdditions) field(read, t, o);
    }};
    screen.save = [&] {
        const OneBased<Amount, 70> stored = rules::splitToStored(s);
        return writeSection(p, static_cast<int>(p.MNUMERO), "L6", 1, [&](RecordImage& r, int) {
            for (int t = 1; t <= l6::kStoredTerritories; ++t)
                for (int o = 0; o < split::kOffsets; ++o)
                    if (const int k = l6::storedElement(t, o); k != 0) r.put(amountField(k), xb::Value(stored[k]));
        });
    };
    return runEntryScreen(p, screen);
}

}  // namespace tav
