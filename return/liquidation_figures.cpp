/*
 * Picks the figures of the liquidation pages that depend on the regime, reading the amount
 * sections and comparing the workspace regime code with the regime constants. Any field of a
 * regime other than the return's keeps its default value, so the page writers print zeros for it.
 */
#include "return/liquidation_figures.h"

#include "return/pages_common.h"
#include "store/tax_regimes.h"

namespace tav {

Page13RegimeFigures page13RegimeFigures(const ReturnData& d) {
    const SectionFields L1(d, "L1"), A6(d, "A6");
    const std::string& regimeCode = d.ws.M_REGTRIBU;
    Page13RegimeFigures f;
    // A6 field 7 goes into exactly one of the two offset boxes: the cooperative one or the general
    // one.
    if (regimeCode == regime::kCooperative) {
        f.cooperativeBase = L1(4);
        f.extraCooperativeBase = L1(5);
        f.cooperativeOffsetFixedPart = A6(7);
    } else {
        f.offsetFixedPart = A6(7);
    }
    if (regimeCode == regime::kTransparency) {
        f.residentsBase = L1(6);
        f.nonResidentsBase = L1(7);
        f.onePercentBase = L1(15);
    }
    return f;
}

Page14Figures page14Figures(const ReturnData& d) {
    const SectionFields L1(d, "L1");
    const Workspace& ws = d.ws;
    const bool imputesEverything =
        ws.M_REGTRIBU == regime::kTransparency && ws.M_TIPOTRAN == regime::transparency::kEuropeanGrouping;
    return {imputesEverything ? xb::Amount() : L1(9), ws.M_REGTRIBU == regime::kCooperative};
}

xb::Amount statePercentageOf(const ReturnData& d) {
    const SectionFields TR(d, "TR");
    // The section keeps the proportion multiplied by 100, so dividing by 100 gives the two-decimal
    // percentage.
    return TR(15).dividedBy(int64_t{100});
}

}  // namespace tav
