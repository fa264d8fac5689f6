// The presenter of the deposit: ten settings, saved only when an edit
// changed them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/settings.h"
#include "runtime/memfile.h"
#include "runtime/variables.h"
#include "tests/accounts/accounts_fixture.h"

namespace tav {
namespace {

class Presenter : public testing::AccountsEntry {
protected:
    std::string settingsFile() { return (h.work() / "SOCMEMOR.MEM").string(); }
    std::string fileBytes() {
        std::ifstream in(settingsFile(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A setting as the file holds it, trailing blanks removed.
    std::string stored(const char* name) {
        xb::Variables v;
        xb::MemFile::restore(settingsFile(), v);
        return xb::trimRight(v.get(name).text());
    }
};

TEST_F(Presenter, NobodyNamedYetOpensForEditingAndTheChangeIsSaved) {
    // A full field moves on by itself.
    ASSERT_TRUE(run("asesoria perez sl{Enter}b38123456"  // name, tax identifier
                    "{Enter}{Enter}{Enter}38001"         // address, number, municipality; postal code
                    "{Enter}922123456"                   // province; telephone
                    "perez@ejemplo.es{Enter}q ",         // e-mail, as typed
                    [&] { F_CUEPRESE(p()); }));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_NE(seenRow(0, 3).find(" 1.6.4.- DATOS PRESENTANTE PARA INSTANCIA DE CUENTAS "), std::string::npos);
    EXPECT_EQ(seenRow(0, 5), "          DATOS DEL PRESENTADOR :");
    EXPECT_EQ(seenRow(0, 7), "          Nombre    : ASESORIA PEREZ SL                        NIF : B38123456");
    EXPECT_EQ(seenRow(0, 11).substr(54), "C.Postal : 38001");
    EXPECT_EQ(seenRow(0, 15), "          C.Electró.: perez@ejemplo.es");
    EXPECT_EQ(stored("MMEMPRENOM"), "ASESORIA PEREZ SL");
    EXPECT_EQ(stored("MMEMPRENIF"), "B38123456");
    EXPECT_EQ(stored("MMEMPRECOD"), "38001");
    EXPECT_EQ(stored("MMEMPRETEL"), "922123456");
    EXPECT_EQ(stored("MMEMPRECOR"), "perez@ejemplo.es");
    EXPECT_EQ(stored("MMEMPRETIP"), "+");
    EXPECT_EQ(p().setting("MMEMPRENOM").size(), 40u) << "kept at its width";
}

TEST_F(Presenter, LeavingAfterShowingOrEditingWithoutChangeKeepsTheFile) {
    p().setSetting("MMEMPRENOM", xb::padRight("GESTORIA", 40));
    saveSettings(p());
    const std::string before = fileBytes();
    const auto written = std::filesystem::last_write_time(settingsFile());
    ASSERT_TRUE(run(" ", [&] { F_CUEPRESE(p()); }));                 // shown and accepted
    ASSERT_TRUE(run("+{PgDn} ", [&] { F_CUEPRESE(p()); }));          // opened, nothing changed
    ASSERT_TRUE(run("+OTRA{Enter}{PgDn}-", [&] { F_CUEPRESE(p()); }));  // changed, then discarded
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(std::filesystem::last_write_time(settingsFile()), written);
    EXPECT_EQ(xb::trimRight(p().setting("MMEMPRENOM")), "GESTORIA");
}

}  // namespace
}  // namespace tav
