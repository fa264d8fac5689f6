#include <gtest/gtest.h>

#include <string>

#include "core/section_io.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/tables.h"
#include "tax/other_tax_menu.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using testing::ProgramHarness;

class OtherTaxMenu : public ::testing::Test {
protected:
    void SetUp() override {
        h.startUpWithoutMenus();
        h.addFinishedCompany(12);
        p().MNUMERO = 12;
    }
    Program& p() { return h.program(); }
    std::string cell(int row, int col, int width) { return xb::toUtf8(p().screen().text(row, col, width)); }
    bool stored(const char* code) {
        return p().areas.select(kAreaCarac).seek(sectionKey(12, code));
    }

    ProgramHarness h;
};

TEST_F(OtherTaxMenu, MenuMarksTheRegimeOptionsAndOpensTheLists) {
    p().MPANTAMENU = p().screen().saveAll();
    p().ws.M_REGTRIBU = "3";
    p().ws.M_REGCONJU = "+";
    // Option 4 of a transparent entity opens its amounts screen; "-" there
    // goes back to the menu.
    ASSERT_TRUE(h.run("4--", [&] { ENTRASOC(p()); }));
    EXPECT_EQ(cell(12, 16, 4), "»[4]");
    EXPECT_EQ(cell(14, 16, 4), " [5]");
    EXPECT_EQ(cell(16, 16, 4), "»[6]");
    EXPECT_EQ(cell(6, 16, 4), "»[1]");

    // Option 1: shareholders, then the holdings on the following page.
    EXPECT_FALSE(h.run("1-{Enter}{Enter} ", [&] { ENTRASOC(p()); }));
    EXPECT_NE(h.row(3).find("PARTICIPACIONES EN ENTIDADES"), std::string::npos);

    // Option 7 abandoned with Esc writes nothing and comes back to the menu.
    ASSERT_TRUE(h.run("7{Esc}-", [&] { ENTRASOC(p()); }));
    EXPECT_FALSE(stored("VI"));
    EXPECT_TRUE(p().area(kAreaCarac).hideDeleted());
}

}  // namespace
}  // namespace tav
