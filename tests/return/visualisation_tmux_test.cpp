// The real program in a pseudo-terminal, option 8 of a finished return:
// every page on screen (the balance sheet paged on with a key, each page
// left with End), then "+" and "00" into VISSOCIE.TXT, shown in the
// program's own viewer, searched there, and the file as it was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "return/visualisation_pages.h"
#include "runtime/process.h"
#include "tests/return/return_fixture.h"
#include "tests/support/program_tmux.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

// The heading of a printed page: the company's name as the companies table
// holds it (35 characters), then the page; `enye` the Ñ of the name.
std::string heading(const std::string& code, const std::string& enye) {
    return "Empresa : 001 " + xb::padRight("TALLERES PE" + enye + "A SL", 35 + static_cast<int>(enye.size()) - 1) +
           "  PAGINA " + code;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(VisualisationTmux, EveryPageOnScreenThenAllPagesIntoTheViewer) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    testing::ProgramHarness drive;
    // A liquidated and finished return of company 1; the shipped settings
    // print into the text file and show it in the program's own viewer.
    drive.startUpWithoutMenus();
    ReturnData d = testing::realisticReturn();
    d.company.NOMBRE = xb::fromUtf8("TALLERES PEÑA SL");
    testing::storeReturn(drive, d, 1);
    drive.endProgram();
    // The offered pages that the program has.
    std::vector<std::string> codes;
    for (const char* code : {"1 ", "2 ", "3 ", "7 ", "10", "12"})
        if (visualisationPage(code) != nullptr) codes.push_back(code);
    ASSERT_FALSE(codes.empty());
    const std::string last = xb::trimRight(codes.back());

    xbtest::TmuxSession t{(drive.root() / "tmux.sock").string()};
    testing::openCompany(t, drive.work(), 1);
    if (HasFatalFailure()) return;
    t.type("8");
    ASSERT_TRUE(t.screenHas("1.8.- I.SOCIEDADES VISUALIZAR POR PANTALLA")) << t.screen();
    ASSERT_TRUE(t.screenHas("»[12] Liquidación")) << t.screen();

    // The balance sheet runs over several screens: a key shows the next.
    t.type("3 ");
    ASSERT_TRUE(t.screenHas("VISUALIZANDO PAGINA 3   / [Fin] FINALIZA")) << t.screen();
    const std::string first = t.screen();
    t.type("x");
    ASSERT_TRUE(t.waitFor([&] { return t.screen() != first; })) << t.screen();
    EXPECT_TRUE(t.screenHas("VISUALIZANDO PAGINA 3")) << t.screen();
    t.type("{End}");
    ASSERT_TRUE(t.screenHas("¿ PAGINA ?")) << t.screen();

    // Each page, left with End at its first screen.
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        t.type(code);
        ASSERT_TRUE(t.screenHas("VISUALIZANDO PAGINA " + code)) << t.screen();
        t.type("{End}");
        ASSERT_TRUE(t.screenHas("1.8.- I.SOCIEDADES VISUALIZAR POR PANTALLA")) << t.screen();
        ASSERT_TRUE(t.screenHas("¿ PAGINA ?")) << t.screen();
    }

    // Printing: all pages into the text file, which the viewer then shows.
    t.type("+");
    ASSERT_TRUE(t.screenHas("1.8.- I.SOCIEDADES VISUALIZAR POR IMPRESORA")) << t.screen();
    ASSERT_TRUE(t.screenHas("[00] Todas con \"»\"")) << t.screen();
    t.type("00");
    ASSERT_TRUE(t.screenHas("VISSOCIE.TXT")) << t.screen();
    EXPECT_TRUE(t.screenHas(heading("1", "Ñ"))) << t.screen();
    EXPECT_TRUE(t.screenHas("/ B: buscar")) << t.screen();
    t.type("/pagina " + last + "{Enter}");
    ASSERT_TRUE(t.screenHas(heading(last, "Ñ"))) << t.screen();
    t.type("/no such text{Enter}");
    ASSERT_TRUE(t.screenHas("No se encuentra \"no such text\"")) << t.screen();
    t.type("x{Esc}");
    ASSERT_TRUE(t.screenHas("1.8.- I.SOCIEDADES VISUALIZAR POR IMPRESORA")) << t.screen();
    ASSERT_TRUE(t.screenHas("¿ PAGINA ?")) << t.screen();

    testing::leaveThrough(t, {"[2] Datos de Balance", "¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
    if (HasFatalFailure()) return;

    // The file: every offered page in menu order, each under its heading
    // and closed by a dashed line; the Ñ of the name in Latin-1 for Windows
    // viewers.
    const std::string file = testing::fileBytes(drive.work() / "VISSOCIE.TXT");
    size_t at = 0;
    for (const std::string& code : codes) {
        const size_t found = file.find(heading(xb::trimRight(code), "\xd1") + "\r\n", at);
        ASSERT_NE(found, std::string::npos) << code;
        at = found;
    }
    EXPECT_EQ(count(file, "\r\n " + std::string(79, '-')), codes.size());
    const std::string dashes = "\r\n " + std::string(79, '-');
    EXPECT_EQ(file.substr(file.size() - dashes.size()), dashes);
    EXPECT_EQ(file.find('\f'), std::string::npos);
}

}  // namespace
}  // namespace tav
