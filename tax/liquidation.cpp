// The liquidation screens. They gather the figures and show what
// rules/liquidation.h makes of them; nothing is computed here.
#include "tax/liquidation.h"


#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/entry_cycle.h"
#include "core/screen_kit.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "rules/deduction_limits.h"
#include "rules/liquidation.h"
#include "rules/tax_rates.h"
#include "runtime/colour.h"
#include "runtime/cp850.h"
#include "runtime/picture.h"
#include "store/adjustment_sections.h"
#include "store/cooperative_sections.h"
#include "store/deductions.h"
#include "store/liquidation_sections.h"
#include "store/special_sections.h"
#include "store/tables.h"
#include "store/tax_regimes.h"
#include "tax/cooperatives.h"
#include "tax/deductions.h"
#include "tax/joint_taxation.h"
#include "tax/section_screens.h"
#include "tax/transparency.h"

namespace tav {

using namespace xb::literals;
using xb::Amount;

namespace l1 = liq::l1;
namespace l2 = liq::l2;
namespace l4 = liq::l4;
namespace l5 = liq::l5;
namespace l7 = liq::l7;

namespace {

constexpr std::string_view kAmountPicture = kTaxAmountPicture;
constexpr std::string_view kRatePicture = "99.9";
constexpr std::string_view kPercentPicture = "999.99";
constexpr int kOpeningRow = 5;
constexpr int kOpeningCol = 63;
constexpr int kRequestCol = 48;
constexpr int kAppliedCol = 66;

// Sets the company's state of the tax declaration, under its record lock.
bool setDeclarationState(Program& p, std::string_view estado) {
    xb::WorkArea& empre = p.area(kAreaEmpre);
    if (!empre.seek(xb::Decimal(p.MNUMERO, 0))) return true;  // no company record to mark
    const bool written =
        writeRecord(p, kAreaEmpre, empre.recNo(), [&](RecordImage& r) { r.put("ESTADO", xb::Value(std::string(estado))); });
    if (written) flushAfterSave(p);
    return written;
}

// An entry field of a screen: its element, where it stands and whether it
// may be entered.
struct Field {
    int element, row, col;
    std::string_view picture = kAmountPicture;
    std::function<bool()> when = {};
};

// What makes one liquidation screen.
template <int N>
struct ScreenSpec {
    std::string code;            // its section
    std::string_view titleKey;   // "L " for the first, "NO" for the next page
    int result;                  // the element handed on to the next screen
    // Readies the screen's figures after element 1 took the amount handed
    // on; `stored` tells whether the section existed.
    std::function<void(OneBased<Amount, N>&, bool stored)> prepare;
    // Recomputes and shows the computed figures; true when the field
    // checked was above its ceiling and has been cut.
    std::function<bool(OneBased<Amount, N>&)> recompute;
    std::vector<Field> fields;
    // After the section is written.
    std::function<bool(const OneBased<Amount, N>&)> afterSave = {};
};

template <int N>
bool runScreen(Program& p, LiquidationRun& run, const ScreenSpec<N>& form) {
    OneBased<Amount, N> a;
    auto showFields = [&] {
        for (const Field& f : form.fields) showAmount(p, f.row, f.col, a[f.element], f.picture, xb::ColourSlot::Unselected);
    };
    auto recompute = [&] {
        p.titleColour();
        const bool refused = form.recompute(a);
        p.normalColour();
        showFields();
        return refused;
    };

    EntryScreen s;
    s.amounts = true;
    s.draw = [&] {
        F_TITULO(p, form.titleKey);
        bool stored = false;
        a = loadAmountSection<N>(p, form.code, &stored);
        a[1] = run.M_LIQARRAS;
        p.titleColour();
        showAmount(p, kOpeningRow, kOpeningCol, a[1]);
        p.normalColour();
        form.prepare(a, stored);
        recompute();
    };
    s.groups = {[&](xb::Read& read) {
        for (const Field& f : form.fields) {
            xb::Get::Check when;
            if (f.when) when = [&f](xb::Get&) { return f.when(); };
            F_GET(read, f.row, f.col, form.code + "[" + std::to_string(f.element) + "]", a[f.element], f.picture,
                  when, [&](xb::Get&) {
                      if (!recompute()) return true;
                      p.bell();  // a request above its ceiling, now cut to it
                      return false;
                  });
        }
    }};
    s.save = [&] {
        return saveAmountSection(p, form.code, a) && (!form.afterSave || form.afterSave(a));
    };
    if (!acceptAndWrite(p, s)) return false;
    run.M_LIQARRAS = a[form.result];
    return true;
}

// --- "L1" --------------------------------------------------------------------

rules::TaxRegime taxRegime(const Program& p) {
    const Workspace& ws = p.ws;
    rules::TaxRegime r{ws.M_REGTRIBU, ws.M_TIPOTRAN, ws.M_REDUDIME, {}};
    // M_REDUDIAS: only the transitional provision's new entities use it.
    if (rules::hasSliceClass(ws.M_REDUDIME)) r.bracket = rules::reducedRateSlice(p.MPERINI, p.MPERFIN);
    return r;
}

bool grossTaxScreen(Program& p, LiquidationRun& run) {
    const Workspace& ws = p.ws;
    const rules::TaxRegime regime = taxRegime(p);
    const bool cooperative = ws.M_REGTRIBU == regime::kCooperative;
    const bool atOnePercent = ws.M_REGTRIBU == regime::kTransparency && ws.M_TIPOTRAN == regime::transparency::kZecEntity;
    auto cooperativeOnly = [cooperative] { return cooperative; };

    ScreenSpec<l1::kAmounts> form;
    form.code = "L1";
    form.titleKey = "L ";
    form.result = l1::kResult;
    form.prepare = [&](liq::L1Lines& a, bool stored) {
        rules::GrossTaxInputs in;
        in.stored = stored;
        in.residentPercent = ws.M_RESITRAN;
        in.nonResidentPercent = ws.M_NORETRAN;
        in.unidentifiedPercent = ws.M_NOIDTRAN;
        if (cooperative) {
            const auto co = loadAmountSection<kAmountsPerRecord>(p, "CO");
            in.cooperativeBase = co[coop::kCooperativeBase];
            in.otherBase = co[coop::kOtherBase];
            in.pendingNegativeTax = loadAmountSection<kAmountsPerRecord>(p, "D5")[kD5PendingCooperativeAmounts];
        }
        in.cooperativeRate = ws.M_TIPOCOOP;
        rules::prepareGrossTax(a, regime, in);
    };
    form.recompute = [&](liq::L1Lines& a) {
        const bool refused = rules::recomputeGrossTax(a, regime);
        for (int k : {l1::kCooperativeBase, l1::kOtherBase, l1::kResidentShare, l1::kNonResidentShare,
                      l1::kUnidentifiedShare})
            showAmount(p, k + 4, kRequestCol, a[k]);
        showAmount(p, 13, kOpeningCol, a[l1::kGrossTax]);
        showAmount(p, 16, kAppliedCol, a[l1::kOffsetApplied]);
        showAmount(p, 18, kOpeningCol, a[l1::kAdjustedGrossTax]);
        showAmount(p, 20, kOpeningCol, a[l1::kResult]);
        return refused;
    };
    form.fields = {
        {l1::kTaxedAtOnePercent, 11, 49, kAmountPicture, [atOnePercent] { return atOnePercent; }},
        {l1::kTaxRate, 12, 59, kRatePicture},
        {l1::kAdjustmentIncrease[0], 14, 36, kAmountPicture, cooperativeOnly},
        {l1::kAdjustmentDecrease[0], 14, 49, kAmountPicture, cooperativeOnly},
        {l1::kAdjustmentIncrease[1], 15, 36, kAmountPicture, cooperativeOnly},
        {l1::kAdjustmentDecrease[1], 15, 49, kAmountPicture, cooperativeOnly},
        {l1::kOffsetRequested, 16, 49, kAmountPicture, cooperativeOnly},
        {l1::kAdjustmentIncrease[2], 17, 36, kAmountPicture, cooperativeOnly},
        {l1::kAdjustmentDecrease[2], 17, 49, kAmountPicture, cooperativeOnly},
        {l1::kAddedToGrossTax, 19, kOpeningCol},
    };
    return runScreen(p, run, form);
}

// --- "L2" --------------------------------------------------------------------

// The amounts applied of lines 9 to 14 go back to the deductions they came
// from, for their detail pages; a section never entered is left alone.
bool writeBackAppliedInFull(Program& p, const liq::L2Lines& a) {
    const int company = static_cast<int>(p.MNUMERO);
    auto writeBack = [&](const char* code, const int(&fields)[3], int firstLine) {
        if (TableSections(p).amounts(company, code).empty()) return true;
        return writeSection(p, company, code, 1, [&](RecordImage& r, int) {
            for (int i = 0; i < 3; ++i) r.put(fields[i], xb::Value(a[l2::appliedOf(firstLine + i)]));
        });
    };
    const bool d7 = writeBack("D7", kD7AppliedInFullFields, l2::kFirstFromDeductions);
    return writeBack("D8", kD8AppliedInFullFields, l2::kFirstFromDeductions + 3) && d7;
}

bool appliedInFullScreen(Program& p, LiquidationRun& run) {
    const Workspace& ws = p.ws;
    const rules::L2Ceilings ceilings = rules::appliedInFullCeilings(ws.A_DEDUC);
    const xb::Decimal f = rules::transparencyFactor(ws.M_REGTRIBU, ws.M_TIPOTRAN, ws.M_NORETRAN);

    ScreenSpec<l2::kAmounts> form;
    form.code = "L2";
    form.titleKey = "NO";
    form.result = l2::kResult;
    form.prepare = [&](liq::L2Lines& a, bool) { rules::prepareAppliedInFull(a, ceilings); };
    form.recompute = [&](liq::L2Lines& a) {
        const bool refused = rules::recomputeAppliedInFull(a, ceilings, f);
        for (int k = l2::kFirstLine; k <= l2::kLastLine; ++k) showAmount(p, k + 3, kAppliedCol, a[l2::appliedOf(k)]);
        showAmount(p, 21, kAppliedCol, a[l2::kResult]);
        return refused;
    };
    for (int k = l2::kFirstLine; k <= l2::kLastLine; ++k) form.fields.push_back({k, k + 3, kRequestCol});
    form.afterSave = [&p](const liq::L2Lines& a) { return writeBackAppliedInFull(p, a); };
    return runScreen(p, run, form);
}

// --- "L4" --------------------------------------------------------------------

bool limitedDeductionsScreen(Program& p, LiquidationRun& run) {
    rules::L4Ceilings ceilings;
    rules::LimitArray limits;

    ScreenSpec<l4::kAmounts> form;
    form.code = "L4";
    form.titleKey = "NO";
    form.result = l4::kResult;
    form.prepare = [&](rules::LiquidationLines& a, bool) {
        rules::prepareLimitedDeductions(a, p.ws.A_DEDUC);
        ceilings = rules::limitedCeilings(a);
        limits = F_LIMILIQU(p, a);
    };
    form.recompute = [&](rules::LiquidationLines& a) {
        const bool refused = rules::recomputeLimitedDeductions(a, ceilings, limits);
        showAppliedDeductions(p, a);
        showAmount(p, 14, kOpeningCol, a[l4::kResult]);
        return refused;
    };
    form.fields = {{2, 6, kRequestCol}, {5, 7, kRequestCol},  {3, 8, kRequestCol},  {7, 9, kRequestCol},
                   {4, 10, kRequestCol}, {8, 11, kRequestCol}, {9, 12, kRequestCol}, {6, 13, kRequestCol}};
    form.afterSave = [&p](const rules::LiquidationLines& a) {
        bool anyDeduction = false;
        for (int k = 1; k <= 5; ++k) anyDeduction = anyDeduction || p.ws.M_REGDEDU[k] == "+";
        return !anyDeduction || F_CALCUDED(p, a);
    };
    return runScreen(p, run, form);
}

// --- "L7" and "L5" -----------------------------------------------------------------

// M_ESTAD from the joint-taxation record, whose percentages are shown on
// row 21 (the State's, then the four territories').
void takeStateProportion(Program& p, LiquidationRun& run) {
    const bool joint = p.ws.M_REGCONJU == "+";
    const auto records = TableSections(p).amounts(static_cast<int>(p.MNUMERO), "TR");
    const Amount* state = records.empty() ? nullptr : &records.front()[conju::kStatePercent];
    run.M_ESTAD = rules::stateProportion(joint, state);
    if (!joint || !state) return;
    const OneBased<Amount, 70>& tr = records.front();
    int col = 32;
    p.titleColour();
    for (int t = 0; t <= conju::kTerritories; ++t) {
        const int k = t == 0 ? conju::kStatePercent : conju::territoryPercent(t);
        showAmount(p, 21, col, tr[k].dividedBy(conju::kPercentStoredScale), kPercentPicture);
        col += 10;
    }
    p.normalColour();
}

bool taxOfTheYearScreen(Program& p, LiquidationRun& run) {
    const bool joint = p.ws.M_REGCONJU == "+";
    ScreenSpec<l7::kAmounts> form;
    form.code = "L7";
    form.titleKey = "NO";
    form.result = l7::kResult;
    form.prepare = [&](rules::L7Lines&, bool) { takeStateProportion(p, run); };
    form.recompute = [&](rules::L7Lines& a) {
        rules::recomputeTaxOfTheYear(a, run.M_ESTAD, joint);
        showAmount(p, 15, kAppliedCol, a[l7::kSubtracted]);
        showAmount(p, 16, kAppliedCol, a[l7::kResult]);
        showAmount(p, 18, kRequestCol, a[l7::kStateShare]);
        showAmount(p, 18, kAppliedCol, a[l7::kTerritoriesShare]);
        return false;
    };
    for (int k = l7::kFirstColumn[0]; k <= l7::kFirstColumn[1]; ++k) {
        form.fields.push_back({k, k + 4, kRequestCol});
        form.fields.push_back({k + 10, k + 4, kAppliedCol});
    }
    return runScreen(p, run, form);
}

bool amountsDueScreen(Program& p, LiquidationRun& run) {
    const bool joint = p.ws.M_REGCONJU == "+";
    ScreenSpec<l5::kAmounts> form;
    form.code = "L5";
    form.titleKey = "NO";
    form.result = l5::kStateResult;
    form.prepare = [&](rules::L5Lines&, bool) { takeStateProportion(p, run); };
    form.recompute = [&](rules::L5Lines& a) {
        rules::recomputeAmountsDue(a, run.M_ESTAD, joint);
        showAmount(p, 7, kRequestCol, a[l5::kStateShare]);
        showAmount(p, 7, kAppliedCol, a[l5::kTerritoriesShare]);
        showAmount(p, 11, kRequestCol, a[l5::kStateDifference]);
        showAmount(p, 11, kAppliedCol, a[l5::kTerritoriesDifference]);
        showAmount(p, 15, kRequestCol, a[l5::kStateResult]);
        showAmount(p, 15, kAppliedCol, a[l5::kTerritoriesResult]);
        return false;
    };
    // The territories' column is entered only under joint taxation.
    auto addRows = [&](const int(&state)[3], const int(&territories)[3], int firstRow) {
        for (int i = 0; i < 3; ++i) {
            form.fields.push_back({state[i], firstRow + i, kRequestCol});
            if (joint) form.fields.push_back({territories[i], firstRow + i, kAppliedCol});
        }
    };
    addRows(l5::kStateSubtractions, l5::kTerritoriesSubtractions, 8);
    addRows(l5::kStateAdditions, l5::kTerritoriesAdditions, 12);
    form.afterSave = [&p](const rules::L5Lines&) { return setDeclarationState(p, "L "); };
    return runScreen(p, run, form);
}

// --- the run --------------------------------------------------------------------------

// A balance sheet out of balance stops the run until a key is pressed.
bool balanceSheetBalanced(Program& p) {
    const Workspace& ws = p.ws;
    std::string_view refusal;
    if (!rules::balanced(ws.A_ACTI1, ws.A_PASI1))
        refusal = "¡ BALANCE EJERCICIO ACTUAL CON DESCUADRE ! ... "_cpv;
    else if (!rules::balanced(ws.A_ACTI2, ws.A_PASI2))
        refusal = "¡ BALANCE EJERCICIO ANTERIOR CON DESCUADRE ! ... "_cpv;
    else
        return true;
    p.bell();
    p.message(refusal);
    p.keyboard().waitKey();
    return false;
}

}  // namespace

bool F_LIQUI(Program& p, LiquidationRun& run, char screen) {
    switch (screen) {
        case '1': return grossTaxScreen(p, run);
        case '2': return appliedInFullScreen(p, run);
        case '4': return limitedDeductionsScreen(p, run);
        case '7': return taxOfTheYearScreen(p, run);
        case '5': return amountsDueScreen(p, run);
        default: return false;
    }
}

bool F_SOCLIQUI(Program& p) {
    if (!balanceSheetBalanced(p)) return false;
    if (!setDeclarationState(p, "  ")) return false;

    // The special regimes first store what the gross tax reads of them: the
    // partners' shares of the base imputed (written even when not edited,
    // so that they follow the current base), and a cooperative's two bases.
    const std::string& regimeCode = p.ws.M_REGTRIBU;
    if (regimeCode == regime::kTransparency) {
        setTransparencyBase(p);
        if (!openTransparencyPartners(p, true)) return false;
    }
    if (regimeCode == regime::kCooperative && !F_SOCCOOPE(p)) return false;

    LiquidationRun run;
    run.M_LIQARRAS = loadAmountSection<adjust::kBaseAmounts>(p, "A6")[adjust::a6::kTaxBase];
    for (char screen : {'1', '2', '4', '7', '5'})
        if (!F_LIQUI(p, run, screen)) return false;
    // Under joint taxation the territories' share is then split among them.
    if (p.ws.M_REGCONJU == "+") return F_LIQCONJU(p);
    return true;
}

}  // namespace tav
