#include "rules/transparency.h"

#include "rules/tax_rates.h"
#include "store/tax_regimes.h"

namespace tav::rules {

bool imputesNegativeBases(std::string_view type) {
    return type == regime::transparency::kGroupingOrJointVenture || type == regime::transparency::kEuropeanGrouping;
}

Amount baseToImpute(Amount taxBase, std::string_view type) {
    if (taxBase.sign() < 0 && !imputesNegativeBases(type)) return Amount();
    return taxBase;
}

PartnerShares partnerShares(Amount base, Decimal resident, Decimal nonResident, Decimal unidentified) {
    return {base.percent(resident), base.percent(nonResident), base.percent(unidentified)};
}

bool sharesTaxed(std::string_view type) { return type != regime::transparency::kEuropeanGrouping; }

Decimal transparencyRate(std::string_view type, Amount base, std::string_view reducedClass) {
    namespace t = regime::transparency;
    if (base.sign() <= 0) return Decimal();
    if (type == t::kGroupingOrJointVenture) return kGeneralRate;
    if (type == t::kZecEntity) return hasReducedRateClass(reducedClass) ? kNewEntityRate : kGeneralRate;
    return Decimal();  // securities companies, and types without a rate
}

namespace {

// The tax on the identified partners' share `s`: at the rate, or, for a
// class "5" entity at 25 or 15, at 15 % up to the share's part of the slice
// (the slice in proportion to the share of the base) and 20 % beyond.
Amount identifiedPartnersTax(Amount s, const TransparencyTaxInput& in) {
    if (!(hasSliceClass(in.reducedClass) && sliceApplies(in.rate))) return s.percent(in.rate);
    if (in.base <= in.slice) return s.percent(kNewEntityRate);
    const Amount inSlice = Amount::fromDecimal((s.toDecimal() * in.slice.toDecimal()).dividedBy(in.base.toDecimal(), 2));
    return inSlice.percent(kNewEntityRate) + (s - inSlice).percent(kNewEntityUpperRate);
}

}  // namespace

Amount transparencyGrossTax(const TransparencyTaxInput& in) {
    namespace t = regime::transparency;
    const Amount identified = in.shares.resident + in.shares.nonResident;
    const Amount unidentified = in.shares.unidentified.percent(kUnidentifiedPartnersRate);
    Amount tax;
    if (in.type == t::kSecuritiesCompany) {
        tax = identifiedPartnersTax(identified, in) + unidentified;
    } else if (in.type == t::kGroupingOrJointVenture) {
        tax = in.shares.nonResident.percent(in.rate);
    } else if (in.type == t::kZecEntity) {
        tax = in.zecAmount.percent(kZecAmountRate) + unidentified;
        if (identified > in.zecAmount) tax += identifiedPartnersTax(identified - in.zecAmount, in);
    }
    return tax.sign() < 0 ? Amount() : tax;
}

}  // namespace tav::rules
