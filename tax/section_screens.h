#pragma once
// What the amount screens of the tax sections share: one record of amounts
// loaded into an array, written back whole, figures shown in the picture of
// the return, and the state of the declaration they depend on.
#include <string>
#include <string_view>

#include "core/entry_cycle.h"
#include "core/program.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "runtime/colour.h"
#include "runtime/number.h"
#include "runtime/picture.h"
#include "store/one_based.h"
#include "store/tables.h"

namespace tav {

inline constexpr std::string_view kTaxAmountPicture = "99999,999.99";

// The first N amounts of a one-record section, amount k at element k; all
// zeros when the section is missing (`stored`, when given, tells which).
template <int N>
OneBased<xb::Amount, N> loadAmountSection(Program& p, const std::string& code, bool* stored = nullptr) {
    OneBased<xb::Amount, N> a;
    const auto run = TableSections(p).amounts(static_cast<int>(p.MNUMERO), code);
    if (stored) *stored = !run.empty();
    if (!run.empty())
        for (int k = 1; k <= N; ++k) a[k] = run.front()[k];
    return a;
}

// Writes the N amounts of a one-record section (appended when missing); the
// states it feeds are cleared by the writer. False when it could not be
// written (the operator told).
template <int N>
bool saveAmountSection(Program& p, std::string_view code, const OneBased<xb::Amount, N>& a) {
    return writeSection(p, static_cast<int>(p.MNUMERO), code, 1, [&a](RecordImage& r, int) { putAmounts(r, a); });
}

// Runs an entry screen that is written whenever it is accepted: the entry
// cycle saves it when it was edited, and a screen accepted as shown is
// written all the same. False when abandoned or not written.
inline bool acceptAndWrite(Program& p, const EntryScreen& screen) {
    if (!runEntryScreen(p, screen)) return false;
    return p.MPASA == "-" || screen.save();
}

// A computed figure, in the title colour the caller chose (or, in the
// unselected slot, an entry field's value shown again).
inline void showAmount(Program& p, int row, int col, xb::Amount value,
                       std::string_view picture = kTaxAmountPicture,
                       xb::ColourSlot slot = xb::ColourSlot::Standard) {
    p.screen().write(row, col, xb::formatNumber(value, xb::Picture(picture)), slot);
}

// The state of the tax declaration of the selected company ("  " pending,
// "L " liquidated, "- " finished, "+ " printed); "  " when its record is
// missing. The companies table is left on the company's record.
inline std::string declarationState(Program& p) {
    xb::WorkArea& empre = p.area(kAreaEmpre);
    if (!empre.seek(xb::Decimal(p.MNUMERO, 0))) return "  ";
    return empre.text("ESTADO");
}

}  // namespace tav
