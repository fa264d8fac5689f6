/*
 * Computes the figures of pages 22, 24 and 26 from the return's sections and workspace, so writers
 * and other pages share one computation. page22Figures fills the reserve lines and a cooperative's
 * offsets. page24Figures derives the bases and builds the members from the non-blank rows of "T1".
 * page26Figures takes "TR" and builds the joint taxation table through F_GRUPO11. Missing sections
 * read as zeros, so each function returns a fully filled struct.
 */
#include "return/regime_figures.h"

#include "return/pages_common.h"
#include "runtime/text.h"

namespace tav {

Page22Figures page22Figures(const ReturnData& d) {
    const SectionFields D6(d, "D6"), L1(d, "L1"), D5(d, "D5");
    Page22Figures f;
    for (int n = 17; n <= 21; ++n) {
        // n runs from 17 to 21, so index n - 17 fills reserve[0] to reserve[4]; the invested
        // amounts sit 5 and 10 fields after the endowment.
        Page22Figures::ReserveLine& line = f.reserve[static_cast<size_t>(n - 17)];
        line.endowment = D6(n), line.investedBefore = D6(n + 5), line.investedThisYear = D6(n + 10);
        line.hasLeft = n >= 18;
        if (line.hasLeft) line.left = rules::canaryReserveLeft(D6(n), D6(n + 5), D6(n + 10));
    }
    f.advancedInvestment = D6(32), f.advancedInvestmentThisYear = D6(33);
    f.cooperative = d.ws.M_REGTRIBU == "4";
    // Offsets need both the cooperative regime and a "D5" section with records; otherwise
    // negativeTaxAmounts and negativeTaxOfYear keep their defaults.
    f.offsets = f.cooperative && d.amount("D5").exists();
    if (f.offsets) {
        f.negativeTaxAmounts = rules::applyLimitInOrder(D5.list(3, 18), L1(14), true);
        f.negativeTaxOfYear = rules::negativePart(L1(22));
    }
    return f;
}

std::string memberText(const Page24Figures::Member& m, int from, int length) {
    return xb::padRight(xb::substr(m.row, from, length), length);
}

Page24Figures page24Figures(const ReturnData& d) {
    const Workspace& ws = d.ws;
    const SectionFields A1(d, "A1"), A6(d, "A6"), T2(d, "T2"), L2(d, "L2"), L4(d, "L4"), L5(d, "L5");
    Page24Figures f;
    f.european = ws.M_TIPOTRAN == "4";
    f.residentCoefficient = f.european ? xb::Decimal(0, 4) : ws.M_RESITRAN;
    f.accountingResult = A1(3);
    f.capitalisationPending = A6(5) - A6(6);
    f.baseBeforeLevelling = A6(42) - A6(11) + A6(12);
    f.taxBase = A6(42);
    f.partnersBase = rules::partnersBase(A6(3), ws.M_TIPOTRAN);
    f.nonResidentShares = f.partnersBase.sign() > 0 && !f.european;
    if (f.nonResidentShares) {
        for (int n = 5; n <= 8; ++n) {
            f.nonResidentAmounts[static_cast<size_t>(n - 5)] = T2(n + 10);
            f.nonResidentPercentages[static_cast<size_t>(n - 5)] = T2(n + 2);
        }
        f.deductionsInFull = L2.sum(5, 11);
        f.limitedDeductions = L4(9);
    }
    f.paymentsOnAccount = L5(4) + L5(23);
    f.entityResult = T2(19);
    f.distributedProfits = T2(20);
    for (const std::string& row : rowsOf(d.text("T1"))) {
        Page24Figures::Member m{row, {}, {}};
        m.coefficient = valueOf(memberText(m, 52, 8));
        m.share = rules::partnerShare(f.partnersBase, m.coefficient);
        f.members.push_back(m);
    }
    return f;
}

Page26Figures page26Figures(const ReturnData& d) {
    const SectionFields TR(d, "TR");
    Page26Figures f{TR(3), TR(4), TR(5), {}, {}, F_GRUPO11(d)};
    for (int k = 0; k < 5; ++k) {
        f.volumes[static_cast<size_t>(k)] = TR(6 + k);
        // A stored 2550 becomes 25.50.
        f.percentages[static_cast<size_t>(k)] = TR(11 + k).dividedBy(int64_t{100});
    }
    return f;
}

}  // namespace tav
