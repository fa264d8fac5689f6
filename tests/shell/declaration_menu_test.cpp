#include "shell/declaration_menu.h"

#include <gtest/gtest.h>

#include "accounts/accounts.h"
#include "tests/support/company_fixture.h"
#include "core/company_prompt.h"
#include "register/identification.h"
#include "return/visualisation.h"
#include "shell/main_menu.h"
#include "statements/statements.h"
#include "tax/finishing.h"
#include "tax/other_tax_menu.h"

namespace tav {
namespace {

using testing::CompanyRegister;
using testing::CompanyRow;

TEST(DeclarationOptions, EachKeyLeadsToItsOption) {
    struct Case {
        char key;
        int row;
        const char* text;
        void (*action)(Program&);
        bool gated;
    };
    const Case cases[] = {
        {'1', 5, "[1] Datos de Identificación", ENTRACAR, false},
        {'2', 7, "[2] Datos de Balance", ENTRABAL, false},
        {'3', 9, "[3] Datos de Pérdidas y Ganancias", ENTRAPER, false},
        {'4', 11, "[4] Datos de Estado de Cambios (Voluntario en I.S.)", ENTRACAM, false},
        {'5', 13, "[5] Otros datos I. Sociedades", ENTRASOC, false},
        {'6', 15, "[6] Otros datos Cuentas Anuales", ENTRACUE, false},
        {'7', 17, "[7] Acabar Declaraciones", F_ACABAR, false},
        {'8', 19, "[8] I. Sociedades: Visualizar/Internet", VISUASOC, true},
        {'9', 21, "[9] Cuentas Anuales: Visualizar/Depósito Digital", VISUACUE, true},
    };
    const auto& options = declarationOptions();
    for (size_t i = 0; i < options.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(options[i].key, c.key);
        EXPECT_EQ(options[i].row, c.row);
        EXPECT_EQ(std::string(options[i].text), xb::fromUtf8(c.text));
        EXPECT_EQ(options[i].action, c.action) << c.key;
        EXPECT_EQ(options[i].open != nullptr, c.gated) << c.key;
    }
}

class DeclarationMenu : public CompanyRegister {
protected:
    // Chooses company `number` at the company prompt.
    void choose(int number) {
        ASSERT_TRUE(h.run(std::to_string(number) + "{Enter}", [&] { F_RENTA(p()); }));
    }
    bool menu(const std::string& keys) {
        return h.run(keys, [&] { F_SOCENTRA(p()); });
    }
};

TEST_F(DeclarationMenu, ShowsTheCompanyAndItsNineOptions) {
    addCompanies({{12, "BETA SL"}});
    choose(12);
    p().setSetting("MMEMLASER", "+");
    p().MMENSAJE = "ELIJA DECLARACION";
    EXPECT_FALSE(menu(""));
    EXPECT_EQ(p().setting("MMEMLASER"), "-");
    EXPECT_EQ(h.row(1), "    Empresa    :  12 BETA SL");
    EXPECT_NE(h.row(3).find(" 1.- PREPARAR DECLARACIONES"), std::string::npos) << h.row(3);
    for (const DeclarationOption& o : declarationOptions())
        EXPECT_EQ(xb::fromUtf8(h.row(o.row)), std::string(17, ' ') + std::string(o.text));
    EXPECT_EQ(h.row(23), "    ¿ OPCION ?   [ ]  [-] Salir");
}

TEST_F(DeclarationMenu, LeavingAlwaysFreesTheCompany) {
    const uint32_t recno = addCompanies({{12, "BETA SL"}});
    choose(12);
    ASSERT_EQ(storedField(recno, "CARACTER"), "R ");
    EXPECT_TRUE(menu("-"));
    EXPECT_EQ(storedField(recno, "CARACTER"), "  ");
    EXPECT_TRUE(otherCanLock(recno));
    // An option left at once ("-" on the balance sheet's first screen)
    // before leaving frees it just the same.
    choose(12);
    EXPECT_TRUE(menu("2--"));
    EXPECT_EQ(storedField(recno, "CARACTER"), "  ");
    EXPECT_TRUE(otherCanLock(recno));
}

TEST_F(DeclarationMenu, OutputRunsWaitForTheirStates) {
    struct Case {
        CompanyRow company;
        char option;
        const char* refusal;  // nullptr when the option runs
    };
    const char* kReturn = "    ¡ IMPUESTO DE SOCIEDADES INACABADO ! ...";
    const char* kAccounts = "    ¡ CUENTAS ANUALES INACABADAS ! ...";
    const Case cases[] = {
        {{1, "A", "  ", "+ ", "+ "}, '8', kReturn},
        {{2, "B", "L ", "+ ", "+ "}, '8', kReturn},
        {{3, "C", "- "}, '8', nullptr},
        {{4, "D", "+ "}, '8', nullptr},
        {{5, "E", "+ ", "  ", "- "}, '9', kAccounts},
        {{6, "F", "+ ", "- ", "  "}, '9', kAccounts},
        {{7, "G", "  ", "- ", "+ "}, '9', nullptr},
        {{8, "H", "  ", "+ ", "- "}, '9', nullptr},
    };
    for (const Case& c : cases) addCompanies({c.company});
    for (const Case& c : cases) {
        choose(c.company.number);
        const int bells = h.keys().bellCount();
        EXPECT_FALSE(menu(std::string(1, c.option))) << c.company.number;
        if (c.refusal) {
            EXPECT_EQ(h.row(23), c.refusal) << c.company.number;
            EXPECT_EQ(h.keys().bellCount() - bells, 2);  // the prompt's and the refusal's
            // The refusal waits for a key, then the menu asks again.
            EXPECT_TRUE(menu(std::string(1, c.option) + "x-"));
        } else {
            EXPECT_EQ(h.row(23).find("INACABAD"), std::string::npos) << c.company.number;
        }
    }
}

TEST_F(DeclarationMenu, ThePreparationChainFromTheMainMenu) {
    const uint32_t recno = addCompanies({{12, "BETA SL"}});
    // Company prompt, declaration menu, back to the prompt, back to the menu.
    EXPECT_FALSE(h.run("112{Enter}-", [&] { mainMenu(p()); }));
    EXPECT_EQ(h.row(23), promptLine(" 12", "(+) Alta"));
    EXPECT_EQ(storedField(recno, "CARACTER"), "  ");
    EXPECT_FALSE(h.run("112{Enter}--", [&] { mainMenu(p()); }));
    EXPECT_NE(h.row(3).find(" MENU DE TAVIREN-17"), std::string::npos);
    EXPECT_EQ(h.row(1), "");
}

}  // namespace
}  // namespace tav
