// Every page of a return printed into VISSOCIE.TXT ("+", then "00" in option
// 8), against golden copies of the whole file: a limited company of the
// general regime, and a cooperative under joint taxation. The files are
// kept byte for byte as the program writes them (CR LF line ends, Latin-1
// letters).
//
// TAVIREN_UPDATE_GOLDEN=1 rewrites them from what the run produces (then
// read every changed line against the form before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "return/visualisation.h"
#include "runtime/process.h"
#include "tests/return/return_fixture.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using testing::euros;
using testing::fileBytes;

// A cooperative of the protected kind, under joint taxation with one
// territory: its results split between cooperative and other results, and
// the volume of operations by territory.
ReturnData cooperativeReturn() {
    ReturnData d = testing::realisticReturn();
    d.company.NOMBRE = xb::fromUtf8("COOPERATIVA DEL CAMPO DE ARAGÓN, S.COOP.");
    d.ws.M_REGTRIBU = "4";
    d.ws.M_TIPOTRAN = "1";
    d.ws.M_REGCONJU = "+";
    AmountRecord co;
    co[1] = euros(80000'00), co[2] = euros(30000'00), co[3] = euros(10000'00), co[9] = euros(40000'00);
    co[5] = euros(20000'00), co[6] = euros(8000'00), co[7] = euros(2000'00), co[15] = euros(10000'00);
    co[10] = euros(1000'00), co[12] = euros(5000'00), co[21] = euros(36000'00), co[22] = euros(10000'00);
    d.amounts["CO"] = AmountSection({co});
    AmountRecord tr;
    tr[1] = euros(1000000'00), tr[3] = euros(1000000'00), tr[4] = euros(400000'00), tr[8] = euros(600000'00);
    tr[9] = euros(4000'00), tr[13] = euros(6000'00);  // 40.00 % and 60.00 %, stored times 100
    d.amounts["TR"] = AmountSection({tr});
    return d;
}

class VisualisationGolden : public ::testing::Test {
protected:
    // Prints every page of `d` into the text file and compares the file.
    void expectGolden(const ReturnData& d, const std::string& name) {
        h.startUpWithoutMenus();
        p().MPANTAMENU = p().screen().saveAll();
        testing::storeReturn(h, d, 7);
        p().setSetting("MMEMIMPWIN", "+");
        // A viewer that shows nothing and ends at once.
        const auto quiet = xb::findProgram("true");
        ASSERT_TRUE(quiet);
        p().setSetting("MMEMDIRWIN", *quiet);
        ASSERT_TRUE(h.run("+00-", [&] { VISUASOC(p()); })) << h.screenText();

        const std::string actual = fileBytes(h.work() / "VISSOCIE.TXT");
        const std::string path = std::string(TAVIREN_SOURCE_DIR) + "/tests/return/golden/" + name;
        if (std::getenv("TAVIREN_UPDATE_GOLDEN")) {
            std::ofstream(path, std::ios::binary) << actual;
            ADD_FAILURE() << "rewrote " << path;
            return;
        }
        ASSERT_TRUE(fs::exists(path)) << path << " is missing: run with TAVIREN_UPDATE_GOLDEN=1";
        EXPECT_EQ(actual, fileBytes(path)) << path;
        // Whatever the pages hold, each offered page the program has comes
        // under its heading.
        for (size_t i = 0; i + 2 <= p().MMENU.size(); i += 2) {
            const std::string code = p().MMENU.substr(i, 2);
            if (visualisationPage(code) == nullptr) continue;
            EXPECT_NE(actual.find("  PAGINA " + xb::trimRight(code) + "\r\n"), std::string::npos) << code;
        }
    }
    Program& p() { return h.program(); }

    testing::ProgramHarness h;
};

TEST_F(VisualisationGolden, AllPagesOfALimitedCompany) {
    expectGolden(testing::realisticReturn(), "vissocie_limited.txt");
}

TEST_F(VisualisationGolden, AllPagesOfACooperativeUnderJointTaxation) {
    expectGolden(cooperativeReturn(), "vissocie_cooperative.txt");
}

}  // namespace
}  // namespace tav
