#pragma once
// Scaled integers: a number held as a count of 10^-decimals units, the way
// numeric fields and numeric index keys hold their values ("  -12.50" in a
// field with 2 decimals is -1250). The record and the key evaluator work on
// these directly, without going through a double.
#include <cstdint>
#include <optional>
#include <string_view>

namespace xb {

// mantissa * 10^-from expressed in 10^-to units, rounded half away from
// zero when decimals are dropped; nullopt when it does not fit in 64 bits.
std::optional<int64_t> rescaleScaled(int64_t mantissa, int from, int to);

// Numeric text: leading blanks, an optional sign, digits, an optional point
// and digits; reading stops at the first other byte and blank text is 0.
// Decimals beyond 18 are dropped. nullopt when the value does not fit.
std::optional<int64_t> parseScaled(std::string_view text, int decimals);

}  // namespace xb
