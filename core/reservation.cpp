#include "core/reservation.h"

#include <chrono>
#include <thread>

#include "core/locking.h"
#include "runtime/liveness_lock.h"
#include "runtime/text.h"
#include "store/tables.h"

namespace tav {

namespace {

xb::LivenessLock& slots(Program& p) {
    if (!p.companySlot) p.companySlot = std::make_unique<xb::LivenessLock>(p.area(kAreaEmpre).table().path());
    return *p.companySlot;
}

bool marked(const xb::WorkArea& company) { return xb::left(company.text("CARACTER"), 1) == "R"; }

// Writes the marker where the other workstations see it at once: the record
// buffer would reach the file only when released.
void mark(xb::WorkArea& company) {
    company.put("CARACTER", xb::Value("R "));
    company.flush();
}

}  // namespace

Reservation reserveCompany(Program& p) {
    xb::WorkArea& company = p.areas.select(kAreaEmpre);
    const uint32_t recno = company.recNo();
    if (!company.lockRecord()) return Reservation::Busy;
    if (marked(company)) {
        if (!slots(p).heldElsewhere(recno)) return Reservation::Abandoned;
        company.unlock();
        return Reservation::Busy;
    }
    // A slot still held without a marker: its holder is leaving the company.
    if (!slots(p).acquire(recno)) {
        company.unlock();
        return Reservation::Busy;
    }
    mark(company);
    return Reservation::Reserved;
}

bool takeOverCompany(Program& p) {
    xb::WorkArea& company = p.areas.select(kAreaEmpre);
    if (!slots(p).acquire(company.recNo())) {
        company.unlock();
        return false;
    }
    mark(company);
    return true;
}

void letGoCompany(Program& p) { p.areas.select(kAreaEmpre).unlock(); }

void releaseCompanyOnExit(Program& p) noexcept {
    try {
        const uint32_t held = p.companySlot ? p.companySlot->held() : 0;
        if (held == 0) return;
        xb::WorkArea& company = p.area(kAreaEmpre);
        if (company.isUsed()) {
            company.goTo(held);
            bool locked = company.lockRecord();
            for (int attempt = 0; !locked && attempt < 20; ++attempt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                locked = company.lockRecord();
            }
            if (locked) {
                company.put("CARACTER", xb::Value("  "));
                company.unlock();
            }
        }
        p.companySlot->release();
    } catch (...) {
        // Ending anyway: the marker left behind is recognised as abandoned.
    }
}

bool holdCompanySlot(Program& p, uint32_t recno) { return slots(p).acquire(recno); }

void releaseCompany(Program& p) {
    const uint32_t held = p.companySlot ? p.companySlot->held() : 0;
    if (held != 0) {
        xb::WorkArea& company = p.areas.select(kAreaEmpre);
        company.goTo(held);
        if (!company.eof()) {
            lockWaiting(p);
            company.put("CARACTER", xb::Value("  "));
        }
    }
    p.areas.unlockAll();
    // The slot goes last: until the marker is cleared, nobody may think the
    // company abandoned.
    if (p.companySlot) p.companySlot->release();
}

}  // namespace tav
