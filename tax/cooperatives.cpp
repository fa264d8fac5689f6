// The cooperative results screen: the operator splits income, deductions
// and adjustments between the two columns; rules/cooperatives.h makes the
// results, the other parts and the bases of them.
#include "tax/cooperatives.h"

#include <string>
#include <string_view>

#include "core/entry_cycle.h"
#include "core/screen_kit.h"
#include "rules/cooperatives.h"
#include "store/cooperative_sections.h"
#include "tax/section_screens.h"

namespace tav {

using coop::CooperativeLines;
using rules::CooperativeStep;
using xb::Amount;

namespace {

constexpr int kCooperativeCol = 53;
constexpr int kOtherCol = 66;
// Rows of the screen: the results, then one row per adjustment, the bases.
constexpr int kIncomeRow = 6;  // income, then its three deductions below
constexpr int kDifferenceRow = 10;
constexpr int kResultRow = 11;
constexpr int kOtherCorrectionsRow = 15;
constexpr int kBaseRow = 17;

int adjustmentRow(const coop::AdjustmentSplit& split) {
    if (split.cooperative == coop::kLimitedCorrections.cooperative) return 16;
    return 12 + (split.cooperative - coop::kIncreases.cooperative);
}

class CooperativeScreen {
public:
    explicit CooperativeScreen(Program& p) : p_(p), result_(p.ws.A_DIST1[1]) {}

    bool run() {
        EntryScreen s;
        s.amounts = true;
        s.draw = [this] { open(); };
        s.groups = {[this](xb::Read& read) { addResultFields(read); },
                    [this](xb::Read& read) { addAdjustmentFields(read); }};
        s.save = [this] { return save(); };
        if (!runEntryScreen(p_, s)) return false;
        // Edited: saved by the cycle. Accepted as shown: written only when
        // the stored figures are out of date.
        return p_.MPASA == "-" || !writeDue_ || save();
    }

private:
    void open() {
        F_TITULO(p_, "CO");
        a_ = loadAmountSection<coop::kAmounts>(p_, "CO");
        writeDue_ = rules::cooperativeWriteDue(a_, result_, declarationState(p_));
        rules::openCooperative(a_, result_);
        F_COOPE(CooperativeStep::Everything);
    }

    void addResultFields(xb::Read& read) {
        for (int line = 0; line < 4; ++line)
            for (const coop::ResultColumn* column : {&coop::kCooperativeResults, &coop::kOtherResults}) {
                const int element = line == 0 ? column->income : column->deductions[static_cast<size_t>(line - 1)];
                const int col = column == &coop::kCooperativeResults ? kCooperativeCol : kOtherCol;
                addField(read, kIncomeRow + line, col, element, [this](xb::Get&) {
                    F_COOPE(CooperativeStep::Results);
                    return true;
                });
            }
    }

    void addAdjustmentFields(xb::Read& read) {
        for (const coop::AdjustmentSplit& split : coop::kSplits)
            addField(read, adjustmentRow(split), kCooperativeCol, split.cooperative, [this, &split](xb::Get&) {
                F_COOPE(CooperativeStep::OtherPart, split.cooperative);
                return true;
            });
    }

    void addField(xb::Read& read, int row, int col, int element, xb::Get::Check check) {
        F_GET(read, row, col, "ACOOPE[" + std::to_string(element) + "]", a_[element], kTaxAmountPicture, {},
              std::move(check));
    }

    // Recomputes after the check of `step` and shows what it changed.
    void F_COOPE(CooperativeStep step, int validated = 0) {
        rules::recomputeCooperative(a_, result_, step, validated);
        p_.titleColour();
        if (step != CooperativeStep::OtherPart) {
            show(kDifferenceRow, kOtherCol, coop::kResultDifference);
            show(kResultRow, kCooperativeCol, coop::kCooperativeResults.result);
            show(kResultRow, kOtherCol, coop::kOtherResults.result);
        }
        if (step == CooperativeStep::Everything) show(kOtherCorrectionsRow, kCooperativeCol, coop::kOtherCorrectionsPart);
        for (const coop::AdjustmentSplit& split : coop::kSplits)
            if (step == CooperativeStep::Everything || split.cooperative == validated)
                show(adjustmentRow(split), kOtherCol, split.other);
        show(kBaseRow, kCooperativeCol, coop::kCooperativeBase);
        show(kBaseRow, kOtherCol, coop::kOtherBase);
        p_.normalColour();
    }

    void show(int row, int col, int element) { showAmount(p_, row, col, a_[element]); }

    bool save() { return saveAmountSection(p_, "CO", a_); }

    Program& p_;
    const Amount result_;  // the accounting result of the year
    CooperativeLines a_;
    bool writeDue_ = false;
};

}  // namespace

bool F_SOCCOOPE(Program& p) { return CooperativeScreen(p).run(); }

}  // namespace tav
