#pragma once
// The company the submission-file walks prepare a file for: company 1 with
// the tax identifier the file carries, and the folder the file goes to at
// the root of the drive.
#include <filesystem>
#include <string>

#include "runtime/dbf.h"
#include "tests/support/harness.h"

namespace tav::testing {

inline void storeFilingCompany(ProgramHarness& drive, const std::string& estado = "  ") {
    drive.storeCompanies({{1, "TALLERES ARAGON SL"}});
    xb::Table t = xb::Table::open((drive.work() / "SOCEMPRE.DBF").string(), xb::Share::Shared);
    xb::Record r = t.read(1);
    r.setText(r.requireField("ESTADO"), estado);
    r.setText(r.requireField("NIF"), "B50000001");
    t.write(1, r);
    std::filesystem::create_directories(drive.root() / "AEAT" / "200");
}

// The company's state as another program reads it.
inline std::string estadoOfFirstCompany(const std::filesystem::path& work) {
    xb::Table t = xb::Table::open((work / "SOCEMPRE.DBF").string(), xb::Share::Shared);
    const xb::Record r = t.read(1);
    return r.text(r.requireField("ESTADO"));
}

}  // namespace tav::testing
