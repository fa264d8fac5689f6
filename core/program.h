#pragma once
// The state of one running program: what the xBase program kept in public
// variables (the settings, the program-wide variables, the window stack,
// the workspace), together with the console, the work areas and the drive
// it runs on. Every screen receives it; nothing is global, so a test can run
// a whole program on a headless console in a temporary folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/date.h"
#include "runtime/device.h"
#include "runtime/paths.h"
#include "runtime/printer.h"
#include "runtime/read.h"
#include "runtime/screen.h"
#include "runtime/variables.h"
#include "runtime/workarea.h"
#include "store/workspace.h"

namespace xb {
class LivenessLock;
}

namespace tav {

struct Program {
    // Without a printer, printed output goes to the system's print queue.
    Program(xb::Console& console, const std::string& workingFolder,
            std::unique_ptr<xb::Printer> printer = nullptr);
    // Whatever way the program ends, the company it has open is released.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    xb::Console& con;
    xb::DosDrive drive;
    xb::WorkAreas areas;
    xb::ReadOptions readOptions;  // confirm, escape, date format
    xb::ReadStack reads;
    // Where printed pages go, and the positioned output of every page and
    // list: the console, the printer or a file standing in for it.
    std::unique_ptr<xb::Printer> printer;
    xb::Device device;

    // The MMEM* settings, saved together to SOCMEMOR.MEM.
    xb::Variables mem;
    std::string setting(std::string_view name) const;  // a C setting's text
    int64_t numericSetting(std::string_view name) const;
    void setSetting(std::string_view name, std::string value);

    // Program-wide variables.
    xb::Date MFECHA;
    int64_t MLONG = 66;
    int64_t MCURSOR = 1;
    xb::Date MSOCPERINI, MSOCPERFIN, MPERINI, MPERFIN;
    int64_t MNUMERO = 0;
    std::string MMENSAJE;
    std::string MOPCION = " ";
    std::string MMENU;
    std::vector<xb::ScreenImage> A_VENTANA;  // the window stack: images under each window
    std::vector<std::string> A_MARCO;        // and their corners
    std::string MMARCO;
    std::string MBORRAR;
    xb::ScreenImage MPANTAMENU;
    std::string MNOMBRE;
    int64_t MREGISLIS = 0;

    // Listing and submission-file runs: the page engine's state
    // (core/page_engine.h) and what a run hands its page functions.
    int64_t MLIN = 0;              // current line of a listing
    int64_t MCOL = 0;              // next column of the submission file
    std::string MCORTAR = "NO";    // last answer of the pager: "SI" stops the page
    std::string MPAGINA = "  ";    // page code asked for
    std::string MNOMBREVIS;        // heading of printed pages
    std::string MDEPODIGI = " ";   // filing mode of the deposit: "1" support, "2" telematic
    int64_t MPAGCOMP = 1;          // sheets of the page being written
    int64_t MPAGACTU = 1;          // and the sheet being written
    std::string M_MODEL;           // the submission file: model,
    std::string M_DISCO;           // name,
    std::string MMENUCONT;         // and its list of pages

    // The entry-screen cycle.
    std::string MPASA = "+";
    bool M_GRABA = false;
    int M_ULTIMA_T = 0;

    Workspace ws;
    // The liveness lock of the company this workstation has open (see
    // core/reservation.h); made when the first company is reserved.
    std::unique_ptr<xb::LivenessLock> companySlot;

    // Binds or unbinds the calculator keys of amount screens (see entry_cycle.h).
    std::function<void(Program&, bool)> amountKeys;

    // --- shared conveniences of every screen ---------------------------
    xb::Screen& screen() { return con.screen(); }
    xb::Keyboard& keyboard() { return con.keyboard(); }
    xb::WorkArea& area(int n) { return areas.area(n); }
    bool colour() const { return setting("MMEMCOLOR") == "+"; }
    // The colours of normal screens, of titles and totals, of the credit area.
    void normalColour();
    void titleColour();
    void creditColour();
    // Rings the bell: writes the MMEMAVISO setting to the console.
    void bell();
    // Blanks the message line (row 23, columns 1-78) and writes `text` at
    // column 4.
    void message(std::string_view text);
    // Confirm mode as the MMEMCONFIR setting says.
    void restoreConfirm();
};

// The normal, title and credit colour strings.
extern const char kNormalColour[];
extern const char kTitleColour[];
extern const char kCreditColour[];

}  // namespace tav
