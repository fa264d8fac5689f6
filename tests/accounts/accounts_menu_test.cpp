// Option 6 of the declaration menu and its four options.
#include <gtest/gtest.h>

#include "shell/declaration_menu.h"
#include "tests/accounts/accounts_fixture.h"

namespace tav {
namespace {

using AccountsMenu = testing::AccountsEntry;

TEST_F(AccountsMenu, ShowsItsFourOptionsAndComesBackAfterEach) {
    p().MNOMBRE = xb::fromUtf8("ALMACENES PÉREZ, S.L.");
    // MMEMLASER starts as "+" so that the last check can show the run sets it back to "-".
    p().setSetting("MMEMLASER", "+");
    // The report shown and left, the menu seen again, then "-".
    ASSERT_TRUE(run("q2-q-", [&] { ENTRACUE(p()); }));
    ASSERT_EQ(snapshots.size(), 2u);
    // Both snapshots, taken before and after option 2, must show the same menu, so coming back
    // from an option redraws it in full.
    for (size_t n : {0, 1}) {
        EXPECT_EQ(seenRow(n, 1), "    Empresa    :  12 ALMACENES PÉREZ, S.L.");
        EXPECT_EQ(seen(n, 3, 22, 35), " 1.6.- OTROS DATOS CUENTAS ANUALES ") << "centred on row 3";
        EXPECT_EQ(seenRow(n, 8), "                 [1] Memoria Anual : Cuadros normalizados");
        EXPECT_EQ(seenRow(n, 10), "                 [2] Informe de Gestión");
        EXPECT_EQ(seenRow(n, 12), "                 [3] Certificación Junta");
        EXPECT_EQ(seenRow(n, 14), "                 [4] Datos Presentante para Instancia de Cuentas");
    }
    EXPECT_EQ(p().setting("MMEMLASER"), "-") << "the screens' label lines are drawn on screen";
}

TEST_F(AccountsMenu, IsOptionSixOfTheDeclarationMenu) {
    // Element 5 because the options are zero-based; the action is compared by address with
    // ENTRACUE.
    const DeclarationOption& six = declarationOptions()[5];
    EXPECT_EQ(six.key, '6');
    EXPECT_EQ(six.action, &ENTRACUE);
}

}  // namespace
}  // namespace tav
