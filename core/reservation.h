#pragma once
// The reservation of a company by the workstation that has it open.
//
// Every workstation sees the marker "R " in CARACTER of the company's
// record and refuses the company while it is there. The marker alone would
// strand the company when its holder dies without clearing it (a killed
// process, a power cut), so the holder also keeps the liveness lock of the
// record's slot (runtime/liveness_lock.h) for as long as it has the company
// open. A marker whose slot nobody holds was left by a workstation that is
// gone: the operator may take the company over. A live holder is never
// overridden. The program's own reservation is released on every way out
// it can catch (leaving the company, an error, a request to end).
#include <cstdint>

#include "core/program.h"

namespace tav {

enum class Reservation {
    Reserved,  // the company is this workstation's now
    Busy,      // another workstation has it open, or is writing its record
    Abandoned, // marked by a workstation that is gone: may be taken over
};

// Tries to reserve the current record of the companies table with one
// plain lock attempt. Reserved leaves the record locked (the lock goes at
// the next write to the companies table) and the marker written; Abandoned
// leaves the record locked for takeOverCompany or letGoCompany.
Reservation reserveCompany(Program& p);
// Takes over the company reserveCompany found abandoned; false when another
// workstation took it in the meantime (the record lock is then released).
bool takeOverCompany(Program& p);
// Lets go of a company found abandoned without taking it.
void letGoCompany(Program& p);

// Holds the slot of a record this workstation has just marked itself (a new
// company). False when the slot is held elsewhere.
bool holdCompanySlot(Program& p, uint32_t recno);

// Clears the marker of the company this workstation holds, releases every
// lock of the workstation and the slot. Safe to call when nothing is held.
void releaseCompany(Program& p);

// The same on the way out of the program, where nothing may wait for a key
// or throw: a few plain attempts at the record lock, errors ignored (the
// marker then stays, and the other workstations find it abandoned).
void releaseCompanyOnExit(Program& p) noexcept;

}  // namespace tav
