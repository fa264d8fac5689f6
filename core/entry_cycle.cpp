#include "core/entry_cycle.h"

#include "runtime/cp850.h"
#include "core/screen_kit.h"

namespace tav {

using namespace xb::literals;

void setAmountKeys(Program& p, AmountKeys keys) { p.amountKeys = std::move(keys); }

namespace {

void bindKeys(Program& p, const EntryScreen& screen, bool bind) {
    if (bind)
        p.keyboard().bind(xb::K_ESC, F_ESCAPE(p));
    else
        p.keyboard().unbind(xb::K_ESC);
    if (screen.amounts && p.amountKeys) p.amountKeys(p, bind);
}

}  // namespace

bool runEntryScreen(Program& p, const EntryScreen& screen) {
    if (screen.draw) screen.draw();
    p.MPASA = screen.editAtOnce ? "-" : "+";
    // Only an Esc during this screen's reads may abandon it, not the "-"
    // an earlier prompt left behind.
    p.MOPCION = " ";
    if (p.MPASA == "-" && screen.amounts) p.message("[+] Calculadora; [/] Conversor Euros"_cp);
    for (;;) {
        bindKeys(p, screen, true);
        for (const EntryGroup& group : screen.groups) {
            xb::Read read = newRead(p);
            group.fields(read);  // adding a field shows it
            if (p.MPASA != "-") continue;
            if (group.aroundRead) group.aroundRead(true);
            read.run();
            if (group.aroundRead) group.aroundRead(false);
        }
        bindKeys(p, screen, false);
        if (p.MOPCION == "-") return false;  // Esc during a read
        if (!F_CORRECTO(p, " +-")) return false;
        if (p.MOPCION == "+") {
            if (screen.amounts) p.message("[+] Calculadora; [/] Conversor Euros"_cp);
            p.MPASA = "-";
            continue;
        }
        if (p.MPASA == "+" && !screen.changed) return true;  // never opened for editing
        if (screen.accept) screen.accept();
        if (!screen.save || screen.save()) break;
        // Not saved (the operator has been told why): the typed values stay
        // in the fields for another try.
        p.MPASA = "-";
    }
    p.M_GRABA = true;
    return true;
}

bool runChain(Program& p, const std::vector<std::function<bool()>>& screens) {
    p.M_GRABA = false;
    for (const auto& screen : screens)
        if (!screen()) break;
    return p.M_GRABA;
}

}  // namespace tav
