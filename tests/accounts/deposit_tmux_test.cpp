// The real program in a pseudo-terminal: a company whose accounts are
// finished is deposited with "S" from option 9. The three files are
// written, the questionnaire is well-formed XML, the accounts are marked
// printed, and the company stays reserved until the operator leaves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/dbf.h"
#include "tests/support/program_tmux.h"
#include "tests/support/xml_check.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

class DepositTmux : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
        drive.storeCompanies({{1, "GARCIA & HIJOS, S.L."}});
        xb::Table companies = xb::Table::open((drive.work() / "SOCEMPRE.DBF").string(), xb::Share::Shared);
        xb::Record r = companies.read(1);
        // Its accounts finished, not yet printed.
        for (const char* state : {"CUENTA", "MEMORIA"}) r.setText(r.requireField(state), "- ");
        r.setText(r.requireField("NIF"), "B12345678");
        ASSERT_TRUE(companies.lockRecord(1));
        companies.write(1, r);
        companies.unlockRecord(1);
        companies.close();
        // The installation's folders, and the deposit D2 opened for company 1.
        fs::create_directories(drive.work() / "MEMORIAS");
        fs::create_directories(drive.work() / "CERTIFIC");
        fs::create_directories(drive.root() / "D2_2017" / "001");
        std::ofstream(xmlFile(), std::ios::binary) << "<Esquema/>";
        testing::openCompany(t, drive.work(), 1);
    }
    fs::path xmlFile() const { return drive.root() / "D2_2017" / "001" / "DEPOSITO.XML"; }
    std::string stored(const char* field) const {
        xb::Table companies = xb::Table::open((drive.work() / "SOCEMPRE.DBF").string(), xb::Share::Shared);
        xb::Record r = companies.read(1);
        return r.text(r.requireField(field));
    }
    testing::ProgramHarness drive;
    xbtest::TmuxSession t{(drive.root() / "tmux.sock").string()};
};

TEST_F(DepositTmux, AFinishedCompanyDepositedOnDigitalSupport) {
    t.type("9");
    ASSERT_TRUE(t.screenHas("[S] Depósito Digital: Soporte")) << t.screen();
    t.type("S");
    ASSERT_TRUE(t.screenHas("1.9.S.- DEPOSITO DIGITAL: SOPORTE")) << t.screen();
    ASSERT_TRUE(t.screenHas("ESTADO DE IMPRESION : PENDIENTE")) << t.screen();
    ASSERT_TRUE(t.screenHas("¡IMPORTANTE! asegúrese de tener creado el Depósito \\D2_2017\\001")) << t.screen();
    ASSERT_TRUE(t.screenHas("¿ CONTINUAR ?  [ ]  [-] No")) << t.screen();

    // The notes and then the certificate in the viewer, each left with Esc.
    t.type(" ");
    ASSERT_TRUE(t.screenHas("MEM17001.TXT")) << t.screen();
    t.type("{Esc}");
    ASSERT_TRUE(t.screenHas("CER17001.TXT")) << t.screen();
    t.type("{Esc}");
    ASSERT_TRUE(t.screenHas("¿ MARCAR COMO IMPRESA LA DECLARACION PROCESADA ?")) << t.screen();
    t.type("+");
    ASSERT_TRUE(t.screenHas("[9] Cuentas Anuales: Visualizar/Depósito Digital")) << t.screen();

    // The three files, the questionnaire sound, the accounts printed.
    EXPECT_TRUE(fs::exists(drive.work() / "MEMORIAS" / "MEM17001.TXT"));
    EXPECT_TRUE(fs::exists(drive.work() / "CERTIFIC" / "CER17001.TXT"));
    EXPECT_TRUE(test::wellFormedXmlFile(xmlFile()));
    std::ifstream in(xmlFile(), std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(xml.find("<RazonSocial>GARCIA &amp; HIJOS, S.L.</RazonSocial>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Clave><Codigo>1012</Codigo><Valor>1</Valor></Clave>"), std::string::npos);
    EXPECT_EQ(stored("CUENTA"), "+ ");
    EXPECT_EQ(stored("MEMORIA"), "+ ");
    // Still in the company: still reserved.
    EXPECT_EQ(stored("CARACTER"), "R ");

    // Leaving the company ends the reservation.
    t.type("-");
    ASSERT_TRUE(t.screenHas("¿ EMPRESA ?")) << t.screen();
    EXPECT_EQ(stored("CARACTER"), "  ");
    testing::leaveThrough(t, {"MENU DE TAVIREN-17", "¿ SEGURO ?"});
}

}  // namespace
}  // namespace tav
