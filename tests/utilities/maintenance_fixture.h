#pragma once
// A program at the maintenance menu, and another workstation that has one
// of its tables open.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/open_tables.h"
#include "core/program.h"
#include "runtime/dbf.h"
#include "store/tables.h"
#include "tests/runtime/child_process.h"
#include "tests/support/harness.h"
#include "utilities/utilities.h"

namespace tav::testing {

class Maintenance : public ::testing::Test {
protected:
    void SetUp() override {
        h.startUpWithoutMenus();
        p().MPANTAMENU = p().screen().saveAll();
    }
    Program& p() { return h.program(); }

    // Runs option `option` of the maintenance menu with `keys`; false when
    // it still wanted keys.
    bool option(char option, const std::string& keys) {
        p().MOPCION = std::string(1, option);
        return h.run(keys, [&] { ENTRAMAN(p()); });
    }

    std::string workFile(const char* name) const { return (h.work() / name).string(); }

    // Appends a company straight to the file, as a workstation would.
    void storeCompany(int number, const std::string& name, const std::string& marker = "  ") {
        xb::WorkArea& empre = p().areas.select(kAreaEmpre);
        ASSERT_TRUE(empre.appendBlank());
        empre.put("NUMERO", xb::Value(xb::Decimal(number, 0)));
        empre.put("NOMBRE", xb::Value(name));
        empre.put("CARACTER", xb::Value(marker));
        empre.unlock();
    }

    // Appends a record of a section with one amount or text.
    void storeSection(Area table, int company, const std::string& code, const std::string& text = "") {
        xb::WorkArea& area = p().areas.select(table);
        ASSERT_TRUE(area.appendBlank());
        area.put("EMPRESA", xb::Value(xb::Decimal(company, 0)));
        area.put("APARTADO", xb::Value(code));
        if (table == kAreaCarac) area.put("TEXTO", xb::Value(text));
        area.unlock();
    }

    ProgramHarness h;
};

// Another workstation that has one table of the working folder open
// (shared) until it is destroyed. The program's own opens are closed while
// the other process starts, so that it holds nothing but its own open.
class WorkstationWithTable {
public:
    WorkstationWithTable(Program& p, const std::string& path) : child_(startingAlone(p, path)) {
        open_ = child_.await();
        openTables(p);
    }
    ~WorkstationWithTable() {
        child_.signal();
        child_.wait();
    }
    bool open() const { return open_; }

private:
    static std::function<int(xbtest::ChildProcess&)> startingAlone(Program& p, const std::string& path) {
        p.areas.closeAll();
        return [path](xbtest::ChildProcess& self) {
            xb::Table t = xb::Table::open(path, xb::Share::Shared);
            self.signal();
            self.await();
            return 0;
        };
    }

    xbtest::ChildProcess child_;
    bool open_ = false;
};

}  // namespace tav::testing
