#pragma once
// The four tables held by this workstation alone, for the work that
// rewrites them as a whole (rebuilding the indexes, the transfer of last
// year). The program's shared opens are closed and every table is opened
// exclusive, which succeeds only while no other workstation has it open.
#include <array>
#include <functional>

#include "core/program.h"
#include "runtime/dbf.h"
#include "store/tables.h"

namespace tav {

// The tables in area order (TEXTO, EMPRE, CARAC, DATOS), opened exclusive
// without their indexes.
struct OwnTables {
    std::array<xb::Table, 4> tables;
    xb::Table& operator[](Area area) { return tables.at(static_cast<size_t>(area) - 1); }
};

// Runs `work` on the four tables opened exclusive. False, without running
// it, when another workstation has one of them open. The program's tables
// are opened shared again afterwards, whatever happened (an exception from
// `work` is passed on after that).
[[nodiscard]] bool withTablesToOurselves(Program& p, const std::function<void(OwnTables&)>& work);

// Tells the operator that another workstation has the tables open and that
// nothing was changed, and waits for a key.
void tellTablesInUse(Program& p);

}  // namespace tav
