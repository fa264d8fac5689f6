#include "shell/startup.h"

#include <chrono>
#include <ctime>

#include "runtime/cp850.h"
#include "runtime/text.h"
#include "rules/tax_year.h"
#include "core/calculator.h"
#include "shell/main_menu.h"
#include "core/screen_kit.h"
#include "core/settings.h"
#include "shell/title_screen.h"
#include "core/open_tables.h"
#include "store/tables.h"
#include "utilities/staged_files.h"

namespace tav {

using namespace xb::literals;

namespace {

xb::Date today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return xb::Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Escape off, "dd-mm-yy" with epoch 1920, every table shared, deleted
// records hidden, nothing open and nothing pending.
void setRuntimeOptions(Program& p) {
    p.readOptions.escape = false;
    p.readOptions.dateFormat = xb::DateFormat{"dd-mm-yy", false, 1920};
    p.areas.closeAll();
    p.areas.setHideDeleted(true);
    p.mem.clear();
    p.screen().clear();
}

// Old installations' folders all become last year's.
void correctPreviousYearFolder(Program& p) {
    const std::string folder = p.setting("MMEMDIRANT");
    for (const char* old : {"TAVI15", "TAVI14", "TAVI13", "TAVI12"})
        if (folder.rfind(old, 0) == 0) p.setSetting("MMEMDIRANT", "TAVI16");
}

void setColours(Program& p) {
    if (!p.con.hasColour()) p.setSetting("MMEMCOLOR", "-");
    p.screen().setColour(p.colour() ? kNormalColour : "");
}

void createProgramVariables(Program& p) {
    p.MFECHA = today();
    p.MLONG = p.numericSetting("MMEMPAGINA");
    p.MCURSOR = p.numericSetting("MMEMCURSOR");
    p.MSOCPERINI = p.MPERINI = rules::fiscalYearStart();
    p.MSOCPERFIN = p.MPERFIN = rules::fiscalYearEnd();
    p.MNUMERO = 0;
    p.MMENSAJE = "";
    p.MNOMBRE = xb::spaces(35);
    p.MREGISLIS = 0;
}

void waitOnTitleScreen(Program& p) {
    p.bell();
    p.message("Pulse cualquier tecla para continuar . . .");
    if (p.MCURSOR >= 1 && p.MCURSOR <= 4)
        p.screen().setCursorShape(static_cast<xb::CursorShape>(p.MCURSOR));
    if (p.keyboard().waitKey() == xb::K_INS) F_DISTRIBU(p);
}

}  // namespace

void SOC(Program& p) {
    setRuntimeOptions(p);
    // A replacement of the tables that a workstation left half done is
    // settled before any of them, or the settings file, is read.
    finishStagedFiles(p.drive);
    setStartUpSettings(p);
    chooseSettingsFile(p);
    p.setSetting("MMEMLIMI2", "+");
    correctPreviousYearFolder(p);
    p.restoreConfirm();
    setColours(p);

    p.MOPCION = " ";
    p.A_VENTANA.clear();
    p.A_MARCO.clear();
    p.MMARCO = "╔═╗║╝═╚║"_cp;
    p.MBORRAR = xb::spaces(9);
    drawMainFrames(p);
    TITULSOC(p);

    p.normalColour();
    p.message("PROCESANDO . . .");
    p.con.refresh();
    openTables(p);

    p.areas.select(kAreaEmpre);
    createProgramVariables(p);
    p.ws.reset();

    waitOnTitleScreen(p);

    drawMenuBackground(p);

    p.amountKeys = bindCalculatorKeys;
    mainMenu(p);
    p.areas.closeAll();
}

}  // namespace tav
