#include "utilities/exclusive_tables.h"

#include "core/open_tables.h"
#include "runtime/cp850.h"

namespace tav {

using namespace xb::literals;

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
        openTables(p);
        throw;
    }
    openTables(p);
    return !inUse;
}

void tellTablesInUse(Program& p) {
    p.bell();
    p.message("¡ FICHEROS ABIERTOS EN OTRO PUESTO ! NO SE HA CAMBIADO NADA ... "_cp);
    p.keyboard().waitKey();
}

}  // namespace tav
