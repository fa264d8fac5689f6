#pragma once
// The tax regimes (M_REGTRIBU) that have screens and formulas of their own,
// and the types within them (M_TIPOTRAN), as the characteristics store them.
#include <string_view>

namespace tav::regime {

// The regimes the liquidation taxes at a rate of their own.
inline constexpr std::string_view kGeneral = "0";
inline constexpr std::string_view kNonProfit = "1";        // Title II of Ley 49/2002
inline constexpr std::string_view kPartiallyExempt = "2";
inline constexpr std::string_view kInvestmentCompany = "5";
inline constexpr std::string_view kInvestmentFund = "6";

// Economic-interest groupings, joint ventures and other entities whose base
// is imputed to their partners.
inline constexpr std::string_view kTransparency = "3";
inline constexpr std::string_view kCooperative = "4";

// The types of the transparency regime (A_TRANS).
namespace transparency {
inline constexpr std::string_view kSecuritiesCompany = "1";
inline constexpr std::string_view kGroupingOrJointVenture = "3";  // AIE, UTE
inline constexpr std::string_view kEuropeanGrouping = "4";        // AEIE
inline constexpr std::string_view kZecEntity = "5";
}  // namespace transparency

}  // namespace tav::regime
