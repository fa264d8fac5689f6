#include "shell/startup.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "runtime/memfile.h"
#include "core/settings.h"

namespace tav {
namespace {

using testing::ProgramHarness;
namespace fs = std::filesystem;

// Leaving straight from the main menu: any key on the title screen, "-",
// then "+" at "¿ SEGURO ?".
const char kStartAndLeave[] = "x-+";

xb::Variables settingsFile(const fs::path& file) {
    xb::Variables vars;
    xb::MemFile::restore(file.string(), vars);
    return vars;
}

void writeSettings(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& values) {
    xb::Variables vars = settingsFile(fs::path(TAVIREN_BINARY_DIR) / "shipped" / "SOCMEMOR.RES");
    for (auto& [name, value] : values) vars.set(name, xb::Value(value));
    xb::MemFile::save(file.string(), vars);
}

TEST(StartUp, TitleScreenWaitsForAKey) {
    ProgramHarness h;
    Program& p = h.program();
    ASSERT_FALSE(h.run("", [&] { SOC(p); }));
    EXPECT_NE(h.row(23).find("Pulse cualquier tecla para continuar . . ."), std::string::npos);
    EXPECT_NE(h.screenText().find("Impuesto de Sociedades y Cuentas Anuales PYMES"), std::string::npos);
    EXPECT_NE(h.row(16).find(" Vs. 1.1w64 Ficheros Digitales "), std::string::npos);
    EXPECT_EQ(h.row(7).substr(0, 9), "║░░");
}

TEST(StartUp, MainMenuAndSubMenus) {
    struct Case {
        std::string keys;
        int row;
        std::string text;
    };
    const Case cases[] = {
        {"x", 3, "MENU DE TAVIREN-17"},
        {"x", 8, "[1] Preparar Declaraciones"},
        {"x", 12, "[3] Mantenimiento de Ficheros"},
        {"x2", 3, "2.- LISTADOS INFORMATIVOS"},
        {"x2", 10, "[2] De Declaraciones Pendientes de Imprimir"},
        {"x3", 10, "[2] Eliminar una Declaración"},
        {"x3", 14, "[4] Traspaso desde 2016"},
        {"x3-", 3, "MENU DE TAVIREN-17"},
        {"x1", 23, "¿ EMPRESA ?    0  (.) Buscar / (-) Salir / (+) Alta"},
        {"x1-", 3, "MENU DE TAVIREN-17"},  // "-" at the company prompt goes back
        {"x-", 3, "SALIR DEL PROGRAMA"},
        {"x-", 23, "¿ SEGURO ?    [ ]  [+] Sí / [-] Volver al Menú"},
        {"x--", 3, "MENU DE TAVIREN-17"},
    };
    for (const Case& c : cases) {
        ProgramHarness h;
        ASSERT_FALSE(h.run(c.keys, [&] { SOC(h.program()); })) << c.keys;
        EXPECT_NE(h.row(c.row).find(c.text), std::string::npos) << c.keys << " row " << c.row << ": " << h.row(c.row);
    }
}

TEST(StartUp, InvalidMenuKeysOnlyRingTheBell) {
    ProgramHarness h;
    ASSERT_FALSE(h.run("x", [&] { SOC(h.program()); }));
    const int bells = h.keys().bellCount();
    h.keys().type("9 {Enter}");
    try {
        SOC(h.program());
    } catch (const xb::ScriptExhausted&) {
    }
    EXPECT_GE(h.keys().bellCount() - bells, 3);
}

TEST(StartUp, LeavingEndsWithTheClosingMessage) {
    ProgramHarness h;
    ASSERT_TRUE(h.run(kStartAndLeave, [&] { SOC(h.program()); }));
    EXPECT_NE(h.row(23).find("Salida de TAVIREN-17. Gracias por su utilización"), std::string::npos);
    EXPECT_FALSE(h.program().area(1).isUsed());
    EXPECT_TRUE(fs::exists(h.work() / "SOCMEMOR.MEM"));
    EXPECT_FALSE(fs::exists(h.work() / "SOCMEMOR.RES"));
}

TEST(StartUp, LastYearsSettingsAreTakenOver) {
    ProgramHarness h;
    fs::create_directories(h.root() / "TAVI16");
    writeSettings(h.root() / "TAVI16" / "SOCMEMOR.MEM", {{"MMEMDIRANT", "TAVI15  "}, {"MMEMPRENOM", "ASESORES"}});
    ASSERT_TRUE(h.run(kStartAndLeave, [&] { SOC(h.program()); }));
    xb::Variables saved = settingsFile(h.work() / "SOCMEMOR.MEM");
    EXPECT_EQ(saved.get("MMEMDIRANT").text(), "TAVI16  ");
    EXPECT_EQ(saved.get("MMEMPRENOM").text(), "ASESORES");
    EXPECT_TRUE(fs::exists(h.work() / "SOCMEMOR.RES"));  // not needed, not renamed
}

TEST(StartUp, OldPreviousYearFolderIsCorrectedInMemoryOnly) {
    ProgramHarness h;
    writeSettings(h.work() / "SOCMEMOR.MEM", {{"MMEMDIRANT", "TAVI13  "}, {"MMEMLIMI2", "-"}});
    ASSERT_TRUE(h.run(kStartAndLeave, [&] { SOC(h.program()); }));
    EXPECT_EQ(h.program().setting("MMEMDIRANT"), "TAVI16");
    EXPECT_EQ(h.program().setting("MMEMLIMI2"), "+");
    EXPECT_EQ(settingsFile(h.work() / "SOCMEMOR.MEM").get("MMEMDIRANT").text(), "TAVI13  ");
}

TEST(StartUp, MonochromeConsoleForcesMonochromeSettings) {
    ProgramHarness h(true, false);
    ASSERT_TRUE(h.run(kStartAndLeave, [&] { SOC(h.program()); }));
    EXPECT_EQ(h.program().setting("MMEMCOLOR"), "-");
    EXPECT_EQ(h.program().screen().colour(), "W/N,N/W,N/N,N/N,N/W");
}

TEST(StartUp, ColourConsoleUsesTheNormalColours) {
    ProgramHarness h;
    ASSERT_FALSE(h.run("x", [&] { SOC(h.program()); }));
    EXPECT_EQ(h.program().screen().colour(), "N/W,GR+/B+,N/N,N/N,W/B");
}

TEST(StartUp, InsOnTheTitleScreenEditsTheDistributorLine) {
    ProgramHarness h;
    writeSettings(h.work() / "SOCMEMOR.MEM", {{"MMEMDISTRI", std::string(30, ' ')}});
    ASSERT_TRUE(h.run("{Ins}Gestoria Lopez{Enter}-+", [&] { SOC(h.program()); }));
    EXPECT_EQ(settingsFile(h.work() / "SOCMEMOR.MEM").get("MMEMDISTRI").text(), "Gestoria Lopez");
}

// The shipped settings hold an empty line: the field is still the whole
// line, not as wide as the text stored.
TEST(StartUp, TheDistributorLineTakesAWholeLineWhateverWasStored) {
    for (const std::string stored : {"", "AB"}) {
        SCOPED_TRACE("stored [" + stored + "]");
        ProgramHarness h;
        if (!stored.empty()) writeSettings(h.work() / "SOCMEMOR.MEM", {{"MMEMDISTRI", stored}});
        const std::string line = "Gestoria Perez y Asociados, asesores fiscales de Aragon";
        ASSERT_FALSE(h.run("{Ins}{CtrlY}" + line + "{Enter}", [&] { SOC(h.program()); }));
        EXPECT_NE(h.screenText().find("MENU DE TAVIREN-17"), std::string::npos);
        EXPECT_EQ(h.program().setting("MMEMDISTRI"), line);
        EXPECT_EQ(settingsFile(h.work() / "SOCMEMOR.MEM").get("MMEMDISTRI").text(), line);
    }
}

TEST(StartUp, NoSettingsFileAtAllStopsWithAClearError) {
    ProgramHarness h;
    fs::remove(h.work() / "SOCMEMOR.RES");
    try {
        h.run("x", [&] { SOC(h.program()); });
        FAIL() << "started without settings";
    } catch (const xb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("SOCMEMOR"), std::string::npos);
    }
}

// A settings file cut to nothing (a full disk, a copy that failed) is not
// taken as "no settings": the program stops and names the file.
TEST(StartUp, EmptySettingsFileStopsWithAClearError) {
    ProgramHarness h;
    fs::copy_file(h.work() / "SOCMEMOR.RES", h.work() / "SOCMEMOR.MEM");
    fs::resize_file(h.work() / "SOCMEMOR.MEM", 0);
    try {
        h.run("x", [&] { SOC(h.program()); });
        FAIL() << "started with an empty settings file";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("SOCMEMOR.MEM"), std::string::npos) << what;
        EXPECT_NE(what.find("empty"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace tav
