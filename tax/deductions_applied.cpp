// What the limited-deductions screen of the liquidation takes from the
// deductions: the limits of the selected company, the groups applied in
// their order, and the amount applied per line written back into the
// deduction sections for the detail pages.
#include <optional>
#include <string>

#include "core/section_io.h"
#include "core/section_writer.h"
#include "runtime/picture.h"
#include "store/deductions.h"
#include "store/tables.h"
#include "tax/deductions.h"

namespace tav {

namespace {

constexpr std::string_view kAmountPicture = "99999,999.99";

bool cumulativeCaps(const Program& p) { return p.setting("MMEMLIMI2") == "+"; }

// Screen row of the request of each applied element (element e applies
// line e - 10); the applied amount stands beside it at column 66.
constexpr struct {
    int element, row;
} kAppliedRows[] = {{15, 7}, {13, 8}, {17, 9}, {14, 10}, {18, 11}, {16, 13}};

std::optional<DeductionRecord> storedRecord(Program& p, int company, const char* code) {
    auto run = TableSections(p).amounts(company, code);
    if (run.empty()) return std::nullopt;
    return run.front();
}

}  // namespace

rules::LimitArray F_LIMILIQU(Program& p, const rules::LiquidationLines& L4) {
    const Workspace& ws = p.ws;
    const xb::Decimal f = rules::transparencyFactor(ws.M_REGTRIBU, ws.M_TIPOTRAN, ws.M_NORETRAN);
    return rules::F_LIMILIQU(L4, ws.A_DEDUC, f, cumulativeCaps(p));
}

xb::Amount F_APLIDEDU(Program& p, rules::LiquidationLines& L4, const rules::LimitArray& limits) {
    const xb::Amount total = rules::F_APLIDEDU(L4, limits);
    for (const auto& at : kAppliedRows)
        p.screen().write(at.row, 66, xb::formatNumber(L4[at.element], xb::Picture(kAmountPicture)));
    return total;
}

bool F_CALCUDED(Program& p, const rules::LiquidationLines& L4) {
    const int company = static_cast<int>(p.MNUMERO);
    const auto d1 = storedRecord(p, company, "D1");
    const auto d2 = storedRecord(p, company, "D2");
    const auto d3 = storedRecord(p, company, "D3");
    const auto d4 = storedRecord(p, company, "D4");
    const DeductionRecord none;
    const rules::AppliedPerLine applied = rules::F_CALCUDED(L4, p.ws.A_DEDUC, cumulativeCaps(p), d1.value_or(none),
                                                            d2.value_or(none), d3.value_or(none), d4.value_or(none));

    using Fill = std::function<void(RecordImage&)>;
    auto write = [&](const std::optional<DeductionRecord>& stored, const char* code, const Fill& fill) {
        if (!stored) return true;
        return writeSection(p, company, code, 1, [&fill](RecordImage& area, int) { fill(area); });
    };
    auto put = [](RecordImage& area, int field, xb::Amount amount) { area.put(field, xb::Value(amount)); };

    bool ok = write(d1, "D1", [&](RecordImage& a) {
        put(a, kD1AppliedFirstLineField, applied.d1FirstLine);
        put(a, kD1AppliedOwnGroupField, applied.d1OwnGroup);
        put(a, kD1AppliedGeneralField, applied.d1General);
    });
    ok = write(d2, "D2", [&](RecordImage& a) { put(a, kD2AppliedGeneralField, applied.d2General); }) && ok;
    ok = write(d3, "D3", [&](RecordImage& a) {
        for (int k = 1; k <= 12; ++k) put(a, kD3AppliedFirstGroupField + k - 1, applied.d3First[k]);
        for (int k = 1; k <= 14; ++k) put(a, kD3AppliedSecondGroupField + k - 1, applied.d3Second[k]);
    }) && ok;
    ok = write(d4, "D4", [&](RecordImage& a) {
        for (int k = 1; k <= 7; ++k) put(a, kD4AppliedLinesField + k - 1, applied.d4Lines[k]);
        put(a, kD4AppliedGroupField, applied.d4Group);
    }) && ok;
    return ok;
}

}  // namespace tav
