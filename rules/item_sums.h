#pragma once
// Adding up a run of the items of a one-based amount list, the sum every
// subtotal of a statement, a notes table or a page is made of. Amounts are
// held in cents, so every item is already rounded to two decimals when it
// is added.
#include "store/one_based.h"

namespace tav {

// Items first..last of `list`.
template <typename T, int N>
T sumOf(const OneBased<T, N>& list, int first, int last) {
    T total{};
    for (int k = first; k <= last; ++k) total += list[k];
    return total;
}

}  // namespace tav
