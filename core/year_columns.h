#pragma once
// Amount screens with a column per year: every item has a field for the
// current year at column 49 and one for the previous year at column 65,
// and the subtotals of each column stand beside the rows they add up.
//
// While a screen is open its fields edit the working copies A_PROV1
// (current year) and A_PROV2 (previous year); they reach the workspace (or
// the section being edited) only when the screen is accepted.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/number.h"
#include "runtime/read.h"
#include "core/program.h"
#include "core/screen_kit.h"
#include "rules/item_sums.h"
#include "store/one_based.h"

namespace tav {

// The picture of the amounts of the statements and the notes tables: up
// to 99,999,999.99.
inline constexpr std::string_view kStatementPicture = "99,999,999.99";

// Writes `value` at (row, col) with `picture`, in the colour now in use.
void showAmount(Program& p, int row, int col, xb::Amount value, std::string_view picture = kStatementPicture);

// Side 1 is the current year, side 2 the previous one.
inline constexpr int kSides[] = {1, 2};
inline constexpr int kCurrentYearOnly[] = {1};
inline int yearColumn(int side) { return side == 1 ? 49 : 65; }

// Elements first..last are entered one per row, from `row` down.
struct ElementRows {
    int first, last, row;
};
// The figure on `row`: elements first..last added up.
struct SubtotalRow {
    int row, first, last;
};

template <int N>
struct YearCopies {
    OneBased<xb::Amount, N> A_PROV1, A_PROV2;

    OneBased<xb::Amount, N>& side(int s) { return s == 1 ? A_PROV1 : A_PROV2; }
    const OneBased<xb::Amount, N>& side(int s) const { return s == 1 ? A_PROV1 : A_PROV2; }
};

// The name a read reports for the field of element k of one side.
inline std::string yearFieldName(int side, int element) {
    return "A_PROV" + std::to_string(side) + "[" + std::to_string(element) + "]";
}

// Adds the fields of every element, row by row with the current year first
// (only the sides given). Leaving a field runs `edited(side, element)`,
// which recomputes what depends on it; no figure is ever refused.
template <int N>
void addYearFields(xb::Read& read, const std::vector<ElementRows>& runs, YearCopies<N>& copies,
                   const std::function<void(int side, int element)>& edited,
                   std::span<const int> sides = kSides) {
    for (const ElementRows& run : runs)
        for (int k = run.first; k <= run.last; ++k)
            for (int side : sides)
                F_GET(read, run.row + k - run.first, yearColumn(side), yearFieldName(side, k),
                      copies.side(side)[k], kStatementPicture, {}, [edited, side, k](xb::Get&) {
                          edited(side, k);
                          return true;
                      });
}

// The same, where leaving a field only recomputes the totals of its column.
template <int N>
void addYearFields(xb::Read& read, const std::vector<ElementRows>& runs, YearCopies<N>& copies,
                   const std::function<void(int side)>& refresh) {
    addYearFields(read, runs, copies, std::function<void(int, int)>([refresh](int side, int) { refresh(side); }));
}

// Writes the subtotals of one column, in the colour now in use.
template <int N>
void showSubtotals(Program& p, const std::vector<SubtotalRow>& rows, const OneBased<xb::Amount, N>& list, int col) {
    for (const SubtotalRow& s : rows) showAmount(p, s.row, col, sumOf(list, s.first, s.last));
}

}  // namespace tav
