#pragma once
// How the visualisation pages of the return show the values that are not
// amounts: marks of the form and percentages. An empty text shows nothing,
// like an amount of 0.
#include <string>

#include "runtime/number.h"

namespace tav {

// "X" for a box of the form that is set, nothing otherwise.
inline std::string visMark(bool set) { return set ? "X" : ""; }

// A percentage with two decimals in six characters ("999.99"); nothing for 0.
inline std::string visPercentage(xb::Decimal value) {
    return value.isZero() ? std::string() : xb::str(value, 6, 2);
}

}  // namespace tav
