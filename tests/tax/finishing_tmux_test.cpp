// The real program in a pseudo-terminal: an operator gives a company under
// joint taxation its volume of operations, finishes its liquidated
// declaration with a bank account, then takes the finishing back; the
// states, "TR" and "BA" land in the tables as another program reads them.
#include <gtest/gtest.h>

#include "core/section_io.h"
#include "core/section_writer.h"
#include "runtime/dbf.h"
#include "runtime/process.h"
#include "runtime/text.h"
#include "store/liquidation_sections.h"
#include "store/special_sections.h"
#include "tests/statements/amounts_table.h"
#include "tests/support/harness.h"
#include "tests/support/program_tmux.h"
#include "tests/support/tmux_session.h"

namespace tav {
namespace {

// The data is prepared in an in-process program started without menus. That program is ended
// before openCompany() runs the real program in tmux against the same work directory.
class FinishingTmux : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a tmux binary the tests are skipped rather than failed.
        if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
        drive.storeCompanies({{1, "TALLERES ARAGON SL"}});
        // A liquidation already confirmed, with 1,200.00 to pay.
        drive.startUpWithoutMenus();
        Program& p = drive.program();
        // Element kStateResult of L5 gets 1,200.00, so ACABAR finds an amount to pay.
        ASSERT_TRUE(writeSection(p, 1, "L5", 1, [](RecordImage& r, int) {
            r.put(amountField(liq::l5::kStateResult), xb::Value(xb::Amount::fromCents(1200'00)));
        }));
        xb::WorkArea& empre = p.areas.select(kAreaEmpre);
        // The company is found by its key, 1, so that its EMPRE record can be rewritten with
        // ESTADO "L ".
        ASSERT_TRUE(empre.seek(xb::Decimal(1, 0)));
        ASSERT_TRUE(writeRecord(p, kAreaEmpre, empre.recNo(), [](RecordImage& r) { r.put("ESTADO", xb::Value("L ")); }));
        drive.endProgram();
        testing::openCompany(t, drive.work(), 1);
    }
    // The company's states as another program reads them.
    std::string states() {
        // Reads the table file directly in shared mode; record 1 is the only company stored by
        // SetUp.
        xb::Table table = xb::Table::open((drive.work() / "SOCEMPRE.DBF").string(), xb::Share::Shared);
        const xb::Record r = table.read(1);
        return r.text(r.requireField("ESTADO")) + "/" + r.text(r.requireField("CUENTA")) + "/" +
               r.text(r.requireField("MEMORIA"));
    }
    std::vector<std::string> payment() {
        xb::Table table = xb::Table::open((drive.work() / "SOCCARAC.DBF").string(), xb::Share::Shared);
        std::vector<std::string> texts;
        // Scans every SOCCARAC record, skips deleted ones and keeps the TEXTO of those in section
        // BA. Records are not filtered by company, which is sufficient with a single company
        // stored.
        for (uint32_t n = 1; n <= table.recordCount(); ++n) {
            const xb::Record r = table.read(n);
            if (!r.deleted() && r.text(r.requireField("APARTADO")) == "BA") texts.push_back(r.text(r.requireField("TEXTO")));
        }
        return texts;
    }

    testing::ProgramHarness drive;
    // The socket lives under the harness root, so each test has its own tmux server.
    xbtest::TmuxSession t{(drive.root() / "tmux.sock").string()};
};

TEST_F(FinishingTmux, VolumesThenFinishedWithAnAccountThenTakenBack) {
    // Option 5, then 6: 400,000.00 of 1,000,000.00 in the first territory.
    t.type("56");
    ASSERT_TRUE(t.screenHas("VOLUMEN DE OPERACIONES")) << t.screen();
    t.type("+1000000{Enter}{Enter}400000{Enter}{Enter}{Enter}{Enter}");
    // 60.00 is the State's percentage: 600,000.00 left of 1,000,000.00 after the territory's
    // 400,000.00.
    ASSERT_TRUE(t.screenHas("60.00")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("»[6] Tributación Conjunta") || t.screenHas("[6] Tributación Conjunta")) << t.screen();
    t.type("-");
    ASSERT_TRUE(t.screenHas("[7] Acabar Declaraciones")) << t.screen();
    // Saving new volumes after the liquidation had been confirmed leaves all three state fields
    // blank.
    EXPECT_EQ(states(), "  /  /  ") << "the new volumes undid the confirmed liquidation";

    // Not liquidated any more: finishing is refused.
    t.type("7");
    ASSERT_TRUE(t.screenHas("¡ CONFIRME LA LIQUIDACION DEL IMPUESTO DE SOCIEDADES !")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("¿ OPCION ?")) << t.screen();
    // The terminal is closed before the amounts table is read.
    t.closeTerminal();

    const auto amounts = testing::amountsInIndexOrder(drive.work());
    const auto tr = testing::sectionOf(amounts, 1, "TR");
    ASSERT_EQ(tr.size(), 1u);
    // Percentages are stored multiplied by 100, so 40 % reads as 4000'00 and 60 % as 6000'00.
    EXPECT_EQ(tr[0][conju::territoryPercent(1) - 1], 4000'00);
    EXPECT_EQ(tr[0][conju::kStatePercent - 1], 6000'00);
}

TEST_F(FinishingTmux, FinishedWithAnAccountThenTakenBack) {
    t.type("7");
    ASSERT_TRUE(t.screenHas("¿ ACABAR ?")) << t.screen();
    testing::finishNotPrinted(t);
    ASSERT_TRUE(t.screenHas("Ingreso en Efectivo")) << t.screen();
    // The 22 IBAN digits followed by "+" in the cash flag.
    t.type("+2100491234567890123456+");
    ASSERT_TRUE(t.screenHas("¿ CORRECTO ?")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("ACABAR CUENTAS ANUALES")) << t.screen();
    t.type("+");
    ASSERT_TRUE(t.screenHas("¿ IMPRESION BALANCE/P.y G. ?")) << t.screen();
    t.type("+");
    ASSERT_TRUE(t.screenHas("¿ IMPRESION MEM./I.G./CER. ?")) << t.screen();
    t.type("-");
    ASSERT_TRUE(t.screenHas("[7] Acabar Declaraciones")) << t.screen();
    // The return is finished and not printed, the balance is printed, and the notes are not.
    EXPECT_EQ(states(), "- /+ /- ");
    ASSERT_EQ(payment().size(), 1u);
    EXPECT_EQ(xb::padRight(payment()[0], 37).substr(0, 37), "2100491234567890123456             + ");

    // Finished again and answered "-": the return goes back to unfinished
    // and option 8 is refused.
    t.type("7");
    ASSERT_TRUE(t.screenHas("¿ ACABAR ?")) << t.screen();
    // Answering "-" to "¿ ACABAR ?" puts ESTADO back to blank and leaves CUENTA and MEMORIA as
    // they were.
    t.type("-");
    ASSERT_TRUE(t.screenHas("[7] Acabar Declaraciones")) << t.screen();
    EXPECT_EQ(states(), "  /+ /- ");
    t.type("8");
    // Option 8 needs a finished return, so it is refused while ESTADO is blank.
    ASSERT_TRUE(t.screenHas("¡ IMPUESTO DE SOCIEDADES INACABADO !")) << t.screen();
    t.type(" ");
    testing::leaveThrough(t, {"¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
}

}  // namespace
}  // namespace tav
