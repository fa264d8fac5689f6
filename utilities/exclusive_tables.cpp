#include "utilities/exclusive_tables.h"

#include "core/open_tables.h"
#include "runtime/cp850.h"
#include "runtime/liveness_lock.h"

namespace tav {

using namespace xb::literals;

namespace {

// The program's tables, shared again. The liveness locks of the companies
// are taken on a descriptor of the companies file of their own, which may
// now name a file the work replaced: it is opened afresh with the next
// company (none is open while the tables are held).
void reopen(Program& p) {
    if (p.companySlot && p.companySlot->held() == 0) p.companySlot.reset();
    openTables(p);
}

}  // namespace

bool withTablesToOurselves(Program& p, const std::function<void(OwnTables&)>& work) {
    p.areas.closeAll();
    bool inUse = false;
    try {
        OwnTables own;
        try {
            for (const TableDef& def : permanentTables())
                own[def.area] = xb::Table::open(workingFile(p, def.file), xb::Share::Exclusive);
        } catch (const xb::FileInUse&) {
            inUse = true;
        }
        // The tables are closed before the program opens them again: an
        // exclusive open of ours would refuse the shared one.
        if (!inUse) work(own);
    } catch (...) {
        reopen(p);
        throw;
    }
    reopen(p);
    return !inUse;
}

void tellTablesInUse(Program& p) {
    p.bell();
    p.message("¡ FICHEROS ABIERTOS EN OTRO PUESTO ! NO SE HA CAMBIADO NADA ... "_cp);
    p.keyboard().waitKey();
}

}  // namespace tav
