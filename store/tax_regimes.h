#pragma once
// The tax regimes (M_REGTRIBU) that have screens and formulas of their own,
// and the types within them (M_TIPOTRAN), as the characteristics store them.
#include <string_view>

namespace tav::regime {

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
