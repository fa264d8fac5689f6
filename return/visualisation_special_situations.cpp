// The group and the restructuring as listings, each one screenful, with
// the values the page writers of pages 21 and 23 take from their sections.
#include "return/visualisation_special_situations.h"

#include <iterator>
#include <string>

#include "runtime/number.h"
#include "core/page_engine.h"
#include "return/declarant_figures.h"
#include "store/special_sections.h"

namespace tav {

namespace {

// Column of the turnover figures of page 21 and of the restructuring amounts of page 23.
constexpr int kAmountColumn = 66;
// The tax identifiers of the group, three to a line.
constexpr int kNifColumns[] = {5, 25, 45};

// Writes nifs[from] to nifs[to - 1], opening a new line every three entries and filling its
// columns left to right; the k + c < to bound keeps a short last line from reading past `to`. For
// example, from 9 to 14 gives one line with entries 9 to 11 and one with 12 and 13.
void nifLines(Program& p, const GroupData& g, size_t from, size_t to) {
    for (size_t k = from; k < to; k += std::size(kNifColumns)) {
        F_VISSO(p, 1, 1, 1, {});
        for (size_t c = 0; c < std::size(kNifColumns) && k + c < to; ++c)
            F_VISSO(p, 0, 0, kNifColumns[c], g.nifs[k + c]);
    }
}

}  // namespace

void VISSO21(Program& p, const ReturnData& d) {
    const GroupData g = groupOf(d);
    seekPageLines(p, "21");
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, kAmountColumn, g.groupTurnover);
    F_VISSO(p, 1, 1, 1, {});
    // The first nine identifiers, as three full lines.
    nifLines(p, g, 0, 9);
    F_VISSO(p, 1, 1, kAmountColumn, g.dominantTurnover);
    // The count of entities in three characters, left blank when it is 0 so that no zero is shown.
    F_VISSO(p, 1, 1, 76, g.entities == 0 ? std::string() : xb::str(g.entities, 3));
    F_VISSO(p, 1, 1, 1, {});
    // Identifiers 9 to 13 follow the dominant entity's figures.
    nifLines(p, g, 9, 14);
    F_CORTAR(p);
}

void VISSO23(Program& p, const ReturnData& d) {
    const Restructuring r = restructuringOf(d);
    seekPageLines(p, "23");
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 1, {});
    // The calls with 0, 0 go on the line that the previous call opened, so the type's name follows
    // its code at column 42.
    F_VISSO(p, 1, 1, 40, r.type);
    F_VISSO(p, 0, 0, 42, fusion::typeName(r.type));
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 2, r.firstNif);
    F_VISSO(p, 0, 0, 13, r.firstName);
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 2, r.secondNif);
    F_VISSO(p, 0, 0, 13, r.secondName);
    F_VISSO(p, 1, 1, 68, r.date);
    // One line for each amount of the operation.
    for (xb::Amount amount : r.amounts) F_VISSO(p, 1, 1, kAmountColumn, amount);
    F_CORTAR(p);
}

}  // namespace tav
