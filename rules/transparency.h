#pragma once
// Fiscal transparency (LIS arts. 43 to 47): an entity of the transparency
// regime imputes its tax base to its partners instead of being taxed on it
// (the part of non-resident partners excepted, which the liquidation taxes).
#include <string_view>

#include "runtime/number.h"

namespace tav::rules {

using xb::Amount;
using xb::Decimal;

// Whether entities of transparency type `type` (M_TIPOTRAN) impute a
// negative base too: economic-interest groupings, joint ventures and
// European groupings pass their losses on to their partners; the others
// impute nothing of a loss.
bool imputesNegativeBases(std::string_view type);

// The base imputed to the partners (M_BASETRAN) from the entity's tax base:
// the base itself, or 0 for a negative base of a type that does not impute
// losses.
Amount baseToImpute(Amount taxBase, std::string_view type);

// The base shared out by the partners' percentages (M_RESITRAN,
// M_NORETRAN, M_NOIDTRAN): resident, non-resident and unidentified partners
// (elements 4, 5 and 6 of the gross tax screen), each rounded to cents.
struct PartnerShares {
    Amount resident, nonResident, unidentified;
};
PartnerShares partnerShares(Amount base, Decimal resident, Decimal nonResident, Decimal unidentified);

// Whether the gross tax screen computes shares for the type at all: a
// European grouping imputes everything and pays nothing, its shares, rate
// and tax stay 0.
bool sharesTaxed(std::string_view type);

// The rate the gross tax screen sets for the type (element 7): 0 for a
// base that is not positive and for securities companies, the general rate
// for groupings and joint ventures, and for ZEC entities the new-entity
// rate when the entity has a reduced-rate class ("4" or "5"), else the
// general one. Types without a rate of their own give 0.
Decimal transparencyRate(std::string_view type, Amount base, std::string_view reducedClass);

// What the gross tax of a transparent entity is computed from.
struct TransparencyTaxInput {
    std::string_view type;         // M_TIPOTRAN
    Amount base;                   // the entity's tax base (element 1)
    PartnerShares shares;          // elements 4, 5, 6
    Decimal rate;                  // element 7, as the operator left it
    Amount zecAmount;              // element 13: the amount taxed at 1 % (ZEC)
    std::string_view reducedClass; // M_REDUDIME
    Amount slice;                  // M_REDUDIAS (read for class "5" only)
};

// The gross tax (element 8), never below 0:
//   type "1": the identified partners' share at the rate, for class "5"
//     at 15 % on the share's part of the slice and 20 % on the rest, plus
//     25 % of the unidentified partners' share;
//   type "3": the non-resident partners' share at the rate;
//   type "4": 0;
//   type "5": as type "1" for what the identified partners' share exceeds
//     the ZEC amount, plus 1 % of the ZEC amount.
// The class "5" split applies when the rate is the general or the reduced
// one (25 or 15).
Amount transparencyGrossTax(const TransparencyTaxInput& in);

}  // namespace tav::rules
