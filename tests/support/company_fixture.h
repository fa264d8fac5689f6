#pragma once
// A program with a few companies in its companies table, ready at the
// company prompt, and what the tests of the company register check on it:
// the stored record as another workstation reads it from the file, and
// another workstation holding a record lock.
#include <gtest/gtest.h>

#include <string>

#include "tests/runtime/child_process.h"
#include "tests/support/harness.h"
#include "runtime/dbf.h"
#include "runtime/liveness_lock.h"
#include "core/program.h"
#include "store/tables.h"

namespace tav::testing {

struct CompanyRow {
    int number;
    std::string name;  // UTF-8
    std::string estado = "  ", cuenta = "  ", memoria = "  ", caracter = "  ";
};

class CompanyRegister : public ::testing::Test {
protected:
    void SetUp() override {
        h.startUpWithoutMenus();
        p().MPANTAMENU = p().screen().saveAll();
        p().MOPCION = "1";
        p().MMENSAJE = "(+) Alta ";
    }
    Program& p() { return h.program(); }

    // Appends the companies in the given order; returns the record number
    // of the last one.
    uint32_t addCompanies(std::initializer_list<CompanyRow> rows) {
        xb::WorkArea& empre = p().areas.select(kAreaEmpre);
        for (const CompanyRow& c : rows) {
            EXPECT_TRUE(empre.appendBlank());
            empre.put("NUMERO", xb::Value(xb::Decimal(c.number, 0)));
            empre.put("NOMBRE", xb::Value(xb::fromUtf8(c.name)));
            empre.put("ESTADO", xb::Value(c.estado));
            empre.put("CUENTA", xb::Value(c.cuenta));
            empre.put("MEMORIA", xb::Value(c.memoria));
            empre.put("CARACTER", xb::Value(c.caracter));
            empre.unlock();
        }
        return empre.recNo();
    }

    // The message line while the company prompt asks: `field` is what the
    // number field shows (columns 17-19), `status` the text after it.
    static std::string promptLine(const std::string& field, const std::string& status) {
        return "    ¿ EMPRESA ?  " + field + "  (.) Buscar / (-) Salir / " + status;
    }

    std::string companiesFile() { return (h.work() / "SOCEMPRE.DBF").string(); }

    // Record `recno` as stored in the file, read as another workstation
    // would.
    xb::Record storedRecord(uint32_t recno) {
        xb::Table t = xb::Table::open(companiesFile(), xb::Share::Shared);
        return t.read(recno);
    }
    std::string storedField(uint32_t recno, std::string_view field) {
        xb::Record r = storedRecord(recno);
        return r.text(r.requireField(field));
    }

    // Another workstation with company record `recno` open: it holds the
    // record's liveness slot until the object goes, or until kill() ends it
    // the way a power cut would, without letting go of anything.
    class HoldingWorkstation {
    public:
        HoldingWorkstation(const std::string& file, uint32_t recno)
            : child_([file, recno](xbtest::ChildProcess& self) {
                  xb::LivenessLock slot(file);
                  const bool got = slot.acquire(recno);
                  self.signal(got ? 'H' : 'N');
                  if (got) self.await(120);
                  return 0;
              }) {
            holding_ = child_.receive() == 'H';
        }
        bool holding() const { return holding_; }
        void kill() { child_.kill(); }

    private:
        xbtest::ChildProcess child_;
        bool holding_ = false;
    };

    // Whether another workstation can lock record `recno` now.
    bool otherCanLock(uint32_t recno) {
        xbtest::ChildProcess other([&](xbtest::ChildProcess&) {
            xb::Table t = xb::Table::open(companiesFile(), xb::Share::Shared);
            return t.lockRecord(recno) ? 0 : 1;
        });
        return other.wait() == 0;
    }

    ProgramHarness h;
};

// Another workstation holding the lock of one companies record until it is
// destroyed.
class LockingWorkstation {
public:
    LockingWorkstation(const std::string& table, uint32_t recno)
        : child_([table, recno](xbtest::ChildProcess& self) {
              xb::Table t = xb::Table::open(table, xb::Share::Shared);
              if (!t.lockRecord(recno)) return 1;
              self.signal();
              self.await();  // until told to let go
              t.unlockAll();
              return 0;
          }) {
        locked_ = child_.await();
    }
    ~LockingWorkstation() { release(); }
    bool locked() const { return locked_; }
    void release() {
        if (released_) return;
        released_ = true;
        child_.signal();
        child_.wait();
    }

private:
    xbtest::ChildProcess child_;
    bool locked_ = false;
    bool released_ = false;
};

}  // namespace tav::testing
