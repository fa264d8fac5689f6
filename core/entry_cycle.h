#pragma once
// The entry-screen cycle every entry screen follows: show the stored values
// read-only, ask "¿ CORRECTO ?", open the fields for editing on "+", discard
// on "-", and on acceptance with changes hand the values back.
//
// A chain runs several entry screens in turn and stops at the first one
// that is abandoned; screens accepted before it keep their changes, and the
// chain's owner saves its sections when M_GRABA says something was accepted.
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/read.h"
#include "core/program.h"

namespace tav {

// One group of fields of an entry screen: PgDn or Enter on its last field
// moves on to the next group.
struct EntryGroup {
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, xb::Read&>>>
    EntryGroup(F addFields) : fields(std::move(addFields)) {}

    // Adds the group's fields to a read (adding shows them).
    std::function<void(xb::Read&)> fields;
    // Called with true just before the group is read and with false right
    // after: for keys that only this group binds.
    std::function<void(bool reading)> aroundRead;
};

struct EntryScreen {
    // Copies the stored values into working variables and draws the screen
    // (F_TITULO and any computed totals).
    std::function<void()> draw;
    // The groups of fields, in order.
    std::vector<EntryGroup> groups;
    // Amount screens bind the calculator keys while they read.
    bool amounts = false;
    // A screen with nothing stored yet (a new company) opens for editing at
    // once instead of showing its values first.
    bool editAtOnce = false;
    // The values differ from the stored ones before any editing (a choice
    // made before the screen, such as another certificate model): accepting
    // the display pass keeps them as an edit would.
    bool changed = false;
    // Copies the working values back after acceptance.
    std::function<void()> accept;
    // Screens that write their own section do it here, after `accept`;
    // false (the save refused, the operator told) reopens the fields.
    std::function<bool()> save;
};

// Runs one entry screen; false when it was abandoned (Esc or "-").
bool runEntryScreen(Program& p, const EntryScreen& screen);

// Runs the screens of a chain until one returns false; returns M_GRABA.
bool runChain(Program& p, const std::vector<std::function<bool()>>& screens);

// Binds (or unbinds) the keys amount screens offer while reading: the
// calculator and the euro converter. Empty until the calculator is built
// into the program.
using AmountKeys = std::function<void(Program&, bool bind)>;
void setAmountKeys(Program& p, AmountKeys keys);

}  // namespace tav
