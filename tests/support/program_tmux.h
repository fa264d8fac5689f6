#pragma once
// The real program started in a tmux session and taken, as an operator
// would, to the company prompt or into a company's declaration menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/process.h"
#include "tests/support/harness.h"
#include "tests/support/tmux_session.h"

namespace tav::testing {

// `n` Enter keys, to move down the fields of a screen.
inline std::string enters(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "{Enter}";
    return keys;
}

// Waits until the screen shows every one of `texts` at once. A figure that
// a key changes, shown together with a prompt that the same keys bring
// back, tells that the keys are all taken, where either alone could still
// be the screen from before.
inline bool screenHasAll(const xbtest::TmuxSession& t, std::initializer_list<std::string> texts) {
    const std::vector<std::string> all(texts);
    return t.waitFor([&] {
        const std::string screen = t.screen();
        for (const std::string& text : all)
            if (screen.find(text) == std::string::npos) return false;
        return true;
    });
}

// Starts taviren17 in `folder` and takes it to "¿ EMPRESA ?".
inline void toCompanyPrompt(const xbtest::TmuxSession& t, const std::filesystem::path& folder) {
    ASSERT_TRUE(t.start(std::string(TAVIREN_BINARY_DIR) + "/taviren17", {}, folder.string()));
    ASSERT_TRUE(t.screenHas("Pulse cualquier tecla para continuar . . .")) << t.screen();
    t.text("x");
    ASSERT_TRUE(t.screenHas("MENU DE TAVIREN-17")) << t.screen();
    t.text("1");
    ASSERT_TRUE(t.screenHas("¿ EMPRESA ?")) << t.screen();
}

// The same, then opens company `number` at its declaration menu.
inline void openCompany(const xbtest::TmuxSession& t, const std::filesystem::path& folder, int number) {
    toCompanyPrompt(t, folder);
    if (::testing::Test::HasFatalFailure()) return;
    t.type(std::to_string(number) + "{Enter}");
    ASSERT_TRUE(t.screenHas("[2] Datos de Balance")) << t.screen();
}

// Company 1, "TALLERES ARAGON SL", stored on a fresh drive and the real
// program taken into its declaration menu; a test of it is skipped where
// tmux is missing.
class OneCompanyInTmux : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
        drive.storeCompanies({{1, "TALLERES ARAGON SL"}});
        openCompany(t, drive.work(), 1);
    }

    ProgramHarness drive;
    xbtest::TmuxSession t{(drive.root() / "tmux.sock").string()};
};

// From the declaration menu, keys in a balance sheet that balances in both
// years and a profit and loss account with a profit of 10,000.00 after an
// income tax of 2,500.00, applied with 9,000.00 to the remainder; back at
// the declaration menu.
inline void enterProfitableStatements(const xbtest::TmuxSession& t) {
    t.type("2+{Enter}{Enter}{Enter}{Enter}50000{Enter}40000{Enter}{PgDn} ");
    ASSERT_TRUE(t.screenHas("BALANCE - ACTIVO (2/3)")) << t.screen();
    t.type(" +{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}20000{Enter}10000{Enter} ");
    ASSERT_TRUE(t.screenHas("BALANCE - PATRIMONIO NETO Y PASIVO (1/4)")) << t.screen();
    t.type("+3000{Enter}3000{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}27000{Enter}22000{Enter}{PgDn} ");
    ASSERT_TRUE(t.screenHas("BALANCE - PATRIMONIO NETO Y PASIVO (2/4)")) << t.screen();
    t.type(" +{Enter}{Enter}30000{Enter}25000{Enter}{PgDn} ");
    ASSERT_TRUE(t.screenHas("BALANCE - PATRIMONIO NETO Y PASIVO (4/4)")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("[3] Datos de Pérdidas y Ganancias")) << t.screen();
    t.type("3+60000{Enter}45000{Enter}{PgDn} ");
    ASSERT_TRUE(t.screenHas("PÉRDIDAS Y GANANCIAS (2/6)")) << t.screen();
    t.type("+-35000{Enter}-30000{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
           "-12500{Enter}-15000{Enter}{PgDn}    ");
    ASSERT_TRUE(t.screenHas("PÉRDIDAS Y GANANCIAS (6/6)")) << t.screen();
    t.type("+{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}-2500{Enter}{Enter}");
    ASSERT_TRUE(t.screenHas("D) RESULTADO DEL EJERCICIO                         10,000.00            0.00")) << t.screen();
    t.type(" +{PgDn}1000{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("A remanente (pendiente de aplicación)            9,000.00")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("[3] Datos de Pérdidas y Ganancias")) << t.screen();
}

// From the declaration menu, option 1: the identification and the empty
// activities list as they are; on the characteristics screen, `keys` typed
// once its fields are open (the regime first: each one-character field moves
// on when filled), the other blocks passed and, once the screen shows
// `shows`, accepted; the empty administrators list as it is. Back at the
// declaration menu with the company's regime in force.
inline void enterCharacteristics(const xbtest::TmuxSession& t, const std::string& keys, const std::string& shows) {
    t.type("1");
    ASSERT_TRUE(t.screenHas("DATOS DE IDENTIFICACIÓN")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("ACTIVIDADES DE LA ENTIDAD")) << t.screen();
    t.type("- ");
    ASSERT_TRUE(t.screenHas("CARACTERES DE LA DECLARACIÓN")) << t.screen();
    t.type("+" + keys + "{PgDn}{PgDn}{PgDn}{PgDn}");
    ASSERT_TRUE(screenHasAll(t, {shows, "¿ CORRECTO ?"})) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("ADMINISTRADORES Y REPRESENTANTES")) << t.screen();
    t.type("- ");
    ASSERT_TRUE(t.screenHas("[2] Datos de Balance")) << t.screen();
}

// In the other-tax-data menu, option 8 up to the tax base: the income tax
// of the statements above (2,500.00) added back on the first adjustments
// screen and the other three accepted as shown; the tax base screen shows
// `base`, and is left for the operator to answer.
inline void addBackTheIncomeTax(const xbtest::TmuxSession& t, const std::string& base) {
    t.type("8");
    ASSERT_TRUE(t.screenHas("CORRECCIONES AL RESULTADO CONTABLE (1/4)")) << t.screen();
    t.type("+2500{Enter}{PgDn}    ");
    const std::string label = "BASE IMPONIBLE";
    // The figure ends where the framed row does.
    ASSERT_TRUE(t.screenHas(label + std::string(76 - label.size() - base.size(), ' ') + base)) << t.screen();
}

// On the first deductions screen ("REINVERSIÓN …"): research of 2015
// pending (element 21 of D1, general group, 1,200.00) and research of 2013
// applied without limit (80 % of 1,000.00), the other screens accepted, back
// in the other-tax-data menu.
inline void enterTwoDeductions(const xbtest::TmuxSession& t) {
    t.type(" +" + enters(12) + "1200{PgDn}{PgDn}");
    ASSERT_TRUE(t.screenHas("SUMA DE ESTA PANTALLA .........................................     1,200.00"))
        << t.screen();
    t.type("  ");
    ASSERT_TRUE(t.screenHas("(3/3)")) << t.screen();
    t.type(" +1000{PgDn}");
    ASSERT_TRUE(t.screenHas("Investigación y desarrollo 2013 .....     1,000.00 al 80 % ....       800.00"))
        << t.screen();
    t.type("     ");
    ASSERT_TRUE(t.screenHas("RESERVA PARA INVERSIONES EN CANARIAS")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("OTROS DATOS I.SOCIEDADES")) << t.screen();
}

// At "¿ ACABAR ?" of option 7: "+" (finished) and "-" at "¿ IMPRESION ?"
// (not printed yet), up to the final data of the payment.
inline void finishNotPrinted(const xbtest::TmuxSession& t) {
    t.type("+");
    ASSERT_TRUE(t.screenHas("¿ IMPRESION ?")) << t.screen();
    t.type("-");
    ASSERT_TRUE(t.screenHas("DATOS FINALES")) << t.screen();
}

// From a menu inside a company, "-" back through `screens` (each checked as
// it shows, the last one "¿ SEGURO ?"), then "+": the program ends well.
inline void leaveThrough(const xbtest::TmuxSession& t, std::initializer_list<const char*> screens) {
    for (const char* back : screens) {
        t.type("-");
        ASSERT_TRUE(t.screenHas(back)) << t.screen();
    }
    t.type("+");
    ASSERT_TRUE(t.endedWell());
}

}  // namespace tav::testing
