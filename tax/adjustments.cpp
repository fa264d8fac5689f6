// The adjustments chain: four correction screens, then the tax base. The
// screens gather the figures and show what rules/adjustments.h makes of
// them; nothing is computed here.
#include "tax/adjustments.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/entry_cycle.h"
#include "core/screen_kit.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "rules/adjustments.h"
#include "runtime/colour.h"
#include "runtime/picture.h"
#include "store/adjustment_sections.h"
#include "store/tax_regimes.h"
#include "store/tables.h"
#include "tax/section_screens.h"

namespace tav {

namespace a6 = adjust::a6;
using adjust::BaseLines;
using adjust::CorrectionLines;
using rules::BaseStep;
using xb::Amount;

namespace {

// Field picture for amounts; kPercentPicture serves only the offset percentage field of the tax
// base screen.
constexpr std::string_view kAmountPicture = "99999,999.99";
constexpr std::string_view kPercentPicture = "999";
// Columns shared by both kinds of screen: increases, decreases, and the result column at the
// right.
constexpr int kIncreaseCol = 36;
constexpr int kDecreaseCol = 49;
constexpr int kResultCol = 66;
constexpr int kOpeningRow = 5;
// Row of the column totals and the closing result on the correction screens.
constexpr int kTotalsRow = 21;
constexpr int kResultBeforeTaxRow = 8;

// Formats `value` with the picture and writes it at row and col in the given colour slot.
void show(Program& p, int row, int col, Amount value, xb::ColourSlot slot = xb::ColourSlot::Standard,
          std::string_view picture = kAmountPicture) {
    p.screen().write(row, col, xb::formatNumber(value, xb::Picture(picture)), slot);
}

// Writes the whole section; the states it feeds are cleared by the writer.
template <int N>
bool saveAmounts(Program& p, std::string_view code, const OneBased<Amount, N>& a) {
    // When the write fails, M_GRABA is left as it was and false goes back to the entry cycle.
    if (!saveAmountSection(p, code, a)) return false;
    p.M_GRABA = true;
    return true;
}

// --- the correction screens --------------------------------------------------------

// The lines each correction screen lets the operator type, increases and
// decreases by line number; the others stay as stored.
struct EditableLines {
    std::vector<int> increases, decreases;
};

// Expands inclusive runs into line numbers: {{2, 7}, {9, 15}} gives 2..7 then 9..15, thirteen
// lines.
std::vector<int> lines(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (auto [first, last] : runs)
        for (int k = first; k <= last; ++k) out.push_back(k);
    return out;
}

const EditableLines& editableLines(int screen) {
    // One entry per correction screen, indexed by screen - 1, so screen must be 1 to 4; each entry
    // lists the increase lines, then the decrease lines.
    static const EditableLines table[4] = {
        {lines({{2, 14}}), lines({{2, 14}})},
        {lines({{2, 7}, {9, 15}}), lines({{2, 8}, {10, 10}, {12, 12}, {14, 15}})},
        {lines({{2, 6}, {8, 16}}), lines({{2, 8}, {10, 16}})},
        {lines({{2, 7}, {9, 16}}), lines({{2, 16}})},
    };
    return table[screen - 1];
}

bool contains(const std::vector<int>& list, int k) {
    // Linear search; no list holds more than fifteen lines.
    for (int x : list)
        if (x == k) return true;
    return false;
}

// The first screen keeps row 8 for the result before tax.
int lineRow(int screen, int line) {
    if (screen != 1) return line + 4;
    if (line == adjust::kIncomeTaxLine) return 7;
    if (line == 3) return 9;
    return line + 6;
}

// Refreshes the totals of a correction screen after the check of a field of
// `column` (1 increases, 2 decreases, 0 both): the total of that column
// with the earlier screens', and the closing result.
void F_AJUST_1(Program& p, const AdjustmentChain& chain, int screen, CorrectionLines& a, int column) {
    // The screen's own totals and closing result are settled before anything is shown.
    rules::settleCorrections(screen, a);
    p.titleColour();
    // Totals add the earlier screens' figures from the chain: 1,000.00 of earlier increases and
    // 250.00 here show 1,250.00.
    if (column != 2) show(p, kTotalsRow, kIncreaseCol, chain.M_DIFER1 + a[adjust::kIncreasesTotal]);
    if (column != 1) show(p, kTotalsRow, kDecreaseCol, chain.M_DIFER2 + a[adjust::kDecreasesTotal]);
    // Only the first screen has the result-before-tax row.
    if (screen == 1) show(p, kResultBeforeTaxRow, kResultCol, rules::resultBeforeTax(a));
    show(p, kTotalsRow, kResultCol, a[adjust::kClosingResult]);
    p.normalColour();
}

}  // namespace

bool F_AJUST1(Program& p, AdjustmentChain& chain, int screen) {
    // Section code "A1" to "A4", taken from the screen number.
    const std::string code = "A" + std::to_string(screen);
    const EditableLines& editable = editableLines(screen);
    CorrectionLines a;

    EntryScreen s;
    s.amounts = true;
    s.draw = [&] {
        F_TITULO(p, screen == 1 ? "AJ" : "NO");
        // Each draw replaces `a` with the stored section.
        a = loadAmountSection<adjust::kCorrectionAmounts>(p, code);
        // The first screen opens on the result of the year; every other on
        // the result the screen before it left.
        a[adjust::kOpeningResult] = screen == 1 ? p.ws.A_DIST1[1] : chain.M_DIFER3;
        p.titleColour();
        if (screen != 1) {
            show(p, kOpeningRow, kIncreaseCol, chain.M_DIFER1);
            show(p, kOpeningRow, kDecreaseCol, chain.M_DIFER2);
        }
        show(p, kOpeningRow, kResultCol, a[adjust::kOpeningResult]);
        p.normalColour();
        // Column 0 shows both totals and the closing result for the figures just loaded.
        F_AJUST_1(p, chain, screen, a, 0);
    };
    s.groups = {[&](xb::Read& read) {
        // Fields are read line by line, the increase before the decrease; a line that is not
        // editable in a column gets no field there.
        for (int k = adjust::kFirstLine; k <= adjust::kLastLine; ++k)
            for (int column : {1, 2}) {
                if (!contains(column == 1 ? editable.increases : editable.decreases, k)) continue;
                // A decrease field is bound to element decreaseOf(k), not to k.
                const int element = column == 1 ? k : adjust::decreaseOf(k);
                F_GET(read, lineRow(screen, k), column == 1 ? kIncreaseCol : kDecreaseCol,
                      "AAJUST[" + std::to_string(element) + "]", a[element], kAmountPicture, {},
                      [&, column](xb::Get&) {
                          F_AJUST_1(p, chain, screen, a, column);
                          // The check never refuses a value; it only refreshes the totals.
                          return true;
                      });
            }
    }};
    s.save = [&] { return saveAmounts(p, code, a); };
    // When the screen is abandoned, the chain keeps the totals of the screens accepted before it.
    if (!acceptAndWrite(p, s)) return false;

    // Only an accepted screen adds to the chain; the next screen opens on the M_DIFER3 left here.
    chain.M_DIFER1 += a[adjust::kIncreasesTotal];
    chain.M_DIFER2 += a[adjust::kDecreasesTotal];
    chain.M_DIFER3 = a[adjust::kClosingResult];
    // A cooperative's income-tax increase and decrease are kept apart, for the "CO" record the tax
    // base screen writes.
    if (screen == 1 && p.ws.M_REGTRIBU == regime::kCooperative) {
        chain.M_POSISOC = a[adjust::kIncomeTaxLine];
        chain.M_NEGISOC = a[adjust::decreaseOf(adjust::kIncomeTaxLine)];
    }
    return true;
}

// --- the tax base screen --------------------------------------------------------------

namespace {

// Kinds passed to F_WHEAJU1: 0 always, 3 cooperatives only, 4 other regimes only.
constexpr int kWhenAlways = 0;
constexpr int kWhenCooperative = 3;
constexpr int kWhenOtherRegimes = 4;

struct BaseField {
    // element is the index into the "A6" amounts; row and col place the field.
    int element, row, col;
    BaseStep step;  // what its check recomputes
    int when;       // F_WHEAJU1 kind
    std::string_view picture = kAmountPicture;
};

// In reading order.
const std::vector<BaseField>& baseFields() {
    // Listed in the reading order of the fields, which is also the order in which F_AJUST_2
    // redraws them. The percentage field sits at column 44 with its own picture.
    static const std::vector<BaseField> fields = {
        {a6::kOtherIncrease, 6, kIncreaseCol, BaseStep::Increases, kWhenAlways},
        {a6::kOtherDecrease, 6, kDecreaseCol, BaseStep::Decreases, kWhenAlways},
        {a6::kLimitedIncrease, 7, kIncreaseCol, BaseStep::Increases, kWhenAlways},
        {a6::kLimitedClaimed, 7, kDecreaseCol, BaseStep::LimitedDecrease, kWhenAlways},
        {a6::kCooperativeClaimed, 8, kDecreaseCol, BaseStep::CooperativeAllocation, kWhenCooperative},
        {a6::kCapitalisationClaimed[0], 11, kDecreaseCol, BaseStep::CapitalisationReserve, kWhenAlways},
        {a6::kCapitalisationClaimed[1], 12, kDecreaseCol, BaseStep::CapitalisationReserve, kWhenAlways},
        {a6::kCapitalisationClaimed[2], 13, kDecreaseCol, BaseStep::CapitalisationReserve, kWhenAlways},
        {a6::kOffsetFixedPart, 14, kIncreaseCol, BaseStep::OffsetLimit, kWhenAlways},
        {a6::kOffsetPercentage, 15, 44, BaseStep::OffsetLimit, kWhenOtherRegimes, kPercentPicture},
        {a6::kOffsetRequested, 16, kDecreaseCol, BaseStep::OffsetRequest, kWhenOtherRegimes},
        {a6::kLevellingAddBacks[0], 17, kIncreaseCol, BaseStep::LevellingReserve, kWhenOtherRegimes},
        {a6::kLevellingReductions[0], 17, kDecreaseCol, BaseStep::LevellingReserve, kWhenOtherRegimes},
        {a6::kLevellingAddBacks[1], 18, kIncreaseCol, BaseStep::LevellingReserve, kWhenOtherRegimes},
        {a6::kLevellingReductions[1], 18, kDecreaseCol, BaseStep::LevellingReserve, kWhenOtherRegimes},
        {a6::kLevellingAddBacks[2], 19, kIncreaseCol, BaseStep::LevellingReserve, kWhenOtherRegimes},
        {a6::kLevellingReductions[2], 19, kDecreaseCol, BaseStep::LevellingReserve, kWhenOtherRegimes},
    };
    return fields;
}

// Rows where the tax base screen shows what it computes, in column 66.
constexpr int kLimitedAppliedRow = 7;
// Rows 7 and 8 show, beside the claims typed there, how much of each is applied.
constexpr int kAllocationAppliedRow = 8;
constexpr int kCumulativeRow = 9;
constexpr int kBaseBeforeReservesRow = 10;
constexpr int kFirstReserveRow = 11;
constexpr int kOffsetRow = 15;
constexpr int kBaseAfterOffsetRow = 16;
constexpr int kFirstLevellingRow = 17;
constexpr int kTaxBaseRow = 20;

class BaseScreen {
public:
    // The context is fixed for the life of the screen: the regime, the days between MPERINI and
    // MPERFIN, and the totals of the four correction screens.
    BaseScreen(Program& p, AdjustmentChain& chain)
        : p_(p), chain_(chain), cooperative_(p.ws.M_REGTRIBU == regime::kCooperative) {
        ctx_.cooperative = cooperative_;
        ctx_.days = rules::periodDays(p.MPERINI, p.MPERFIN);
        ctx_.earlierIncreases = chain.M_DIFER1;
        ctx_.earlierDecreases = chain.M_DIFER2;
    }

    bool run() {
        EntryScreen s;
        s.amounts = true;
        s.draw = [this] { open(); };
        s.groups = {[this](xb::Read& read) { addFields(read); }};
        s.save = [this] { return save(); };
        return acceptAndWrite(p_, s);
    }

private:
    void open() {
        F_TITULO(p_, "NO");
        // Each draw reloads "A6" and takes the pending negative bases kept in the first "D5"
        // record; openBase sets the opening result from M_DIFER3.
        a_ = loadAmountSection<adjust::kBaseAmounts>(p_, "A6");
        const Amount pending = loadAmountSection<kAmountsPerRecord>(p_, "D5")[adjust::kD5PendingNegativeBases];
        rules::openBase(a_, chain_.M_DIFER3, pending, cooperative_);
        p_.titleColour();
        show(p_, kOpeningRow, kResultCol, a_[a6::kOpeningResult]);
        p_.normalColour();
        // The Entry step recomputes and shows every figure.
        F_AJUST_2(BaseStep::Entry);
    }

    void addFields(xb::Read& read) {
        // Each field is offered only when F_WHEAJU1 allows its kind, and its check recomputes from
        // that field's step.
        for (const BaseField& f : baseFields())
            F_GET(read, f.row, f.col, "AAJUST[" + std::to_string(f.element) + "]", a_[f.element], f.picture,
                  [this, kind = f.when](xb::Get&) { return F_WHEAJU1(p_, kind); },
                  [this, step = f.step](xb::Get&) {
                      if (!F_AJUST_2(step)) return true;
                      p_.bell();  // a request above what is pending, now cut to it
                      return false;
                  });
    }

    // Recomputes and shows the screen; true when the field checked is
    // refused.
    bool F_AJUST_2(BaseStep step) {
        // recomputeBase may change a_ itself as well as return the derived figures.
        const rules::BaseFigures f = rules::recomputeBase(a_, step, ctx_);
        p_.titleColour();
        show(p_, kLimitedAppliedRow, kResultCol, a_[a6::kLimitedApplied]);
        show(p_, kAllocationAppliedRow, kResultCol, a_[a6::kCooperativeApplied]);
        show(p_, kCumulativeRow, kIncreaseCol, f.cumulativeIncreases);
        show(p_, kCumulativeRow, kDecreaseCol, f.cumulativeDecreases);
        show(p_, kBaseBeforeReservesRow, kResultCol, f.baseBeforeReserves);
        // Three capitalisation reserve rows, 11 to 13.
        for (int i = 0; i < 3; ++i)
            show(p_, kFirstReserveRow + i, kResultCol, a_[a6::kCapitalisationApplied[static_cast<size_t>(i)]]);
        show(p_, kOffsetRow, kDecreaseCol, a_[a6::kOffsetRequested]);
        show(p_, kOffsetRow, kResultCol, a_[a6::kOffsetApplied]);
        show(p_, kBaseAfterOffsetRow, kResultCol, f.baseAfterOffset);
        // A positive base takes reductions, any other gives earlier ones back.
        const auto& levelling =
            f.baseAfterOffset > Amount() ? a6::kLevellingReductionsApplied : a6::kLevellingAddBacksApplied;
        // Three levelling rows, 17 to 19, showing reductions or add-backs by the sign of the base
        // after offset.
        for (int i = 0; i < 3; ++i)
            show(p_, kFirstLevellingRow + i, kResultCol, a_[levelling[static_cast<size_t>(i)]]);
        show(p_, kTaxBaseRow, kResultCol, f.taxBase);
        p_.normalColour();
        // The recomputation may change entered figures too (the whole
        // pending amount requested again, an allocation requested in full,
        // claims below 0): the fields show what they now hold.
        for (const BaseField& field : baseFields())
            show(p_, field.row, field.col, a_[field.element], xb::ColourSlot::Unselected, field.picture);
        // True only when the offset request was refused; the field check then rings the bell and
        // refuses the value.
        return f.offsetRefused;
    }

    bool save() {
        // If the "A6" write fails, the method stops here: no page flags change and no "CO" record
        // is written.
        if (!saveAmounts(p_, "A6", a_)) return false;
        // The workspace flags are refreshed from the saved figures, as F_DATOSINI does from a
        // stored "A6".
        adjust::flagAdjustmentPages(p_.ws, a_);
        if (!cooperative_) return true;
        // What the cooperative's own screens and pages take from here.
        const int company = static_cast<int>(p_.MNUMERO);
        // Record 1 of "CO" gets five amounts. The increases add the income-tax increase kept by
        // the first screen to the chain's increases, so 2,000.00 and 300.00 give 2,300.00.
        return writeSection(p_, company, "CO", 1, [this](RecordImage& r, int) {
            auto put = [&r](int element, Amount value) { r.put(amountField(element), xb::Value(value)); };
            put(adjust::co::kIncreases, chain_.M_DIFER1 + chain_.M_POSISOC);
            put(adjust::co::kDecreases,
                chain_.M_DIFER2 + chain_.M_NEGISOC + a_[a6::kCapitalisationApplied[0]]);
            put(adjust::co::kReserveFundAllocation, a_[a6::kCooperativeApplied]);
            // The net of the other corrections, then of the limited ones (the increase minus what
            // was applied).
            put(adjust::co::kOtherCorrections, a_[a6::kOtherIncrease] - a_[a6::kOtherDecrease]);
            put(adjust::co::kLimitedCorrections, a_[a6::kLimitedIncrease] - a_[a6::kLimitedApplied]);
        });
    }

    // These are references, so the Program and the chain must outlive the screen, as they do
    // inside F_AJUST2.
    Program& p_;
    AdjustmentChain& chain_;
    // Set once, from the regime, at construction.
    const bool cooperative_;
    rules::BaseContext ctx_;
    BaseLines a_;
};

}  // namespace

bool F_WHEAJU1(const Program& p, int kind) {
    // The regime is read from the workspace on every call.
    const bool cooperative = p.ws.M_REGTRIBU == regime::kCooperative;
    if (kind == kWhenCooperative) return cooperative;
    if (kind == kWhenOtherRegimes) return !cooperative;
    return true;
}

// The screen lives only for the call; its figures stay in the section it wrote.
bool F_AJUST2(Program& p, AdjustmentChain& chain) { return BaseScreen(p, chain).run(); }

bool F_SOCAJUST(Program& p) {
    // A fresh chain starts with every total at 0. The screens run in order because each one opens
    // on the result the one before it left.
    AdjustmentChain chain;
    for (int screen = 1; screen <= 4; ++screen)
        if (!F_AJUST1(p, chain, screen)) return false;
    return F_AJUST2(p, chain);
}

}  // namespace tav
