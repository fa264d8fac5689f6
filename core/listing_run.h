#pragma once
// The printed side of a listing run: what the return's visualisation, the
// accounts run and the informative lists do around their pages when they
// print, written once.
//
// A printed run goes to the printer, through the print queue, or, when the
// setting MMEMIMPWIN is "+", into a text file of the working folder that is
// created anew and shown in the viewer program (setting MMEMDIRWIN) at the
// end. A run looks like this:
//
//     if (!waitForPrinter(p, "¡ IMPRESORA NO PREPARADA !  (-) No Imprimir"_cp))
//         return;                                  // the operator gave up
//     PrintedRun run(p, "VISSOCIE.TXT");         // output open, MLIN 0
//     for (each page) {
//         if (not the first page) run.pageBreak(); // eject, or a dashed line
//         run.heading("PAGINA " + code);           // MNOMBREVIS + the title
//         the page's F_VISSO calls ...
//     }
//     run.finish();                                // last break, viewer
//
// While a PrintedRun lives the page engine is in printer mode or text-file
// mode (MMEMLASER "+", MOPCION "3") and the device writes to the printer;
// when it ends, however it ends, the device writes to the screen again and
// MMEMLASER and MOPCION are what they were before. An output that was not
// finished is closed (a printer job is handed over with what it holds).
//
// On the printer the run starts with the page-length command ESC "C" and
// the setting's page length (MLONG); a run that wants more before its first
// line writes it itself.
#include <string>
#include <string_view>

#include "core/program.h"

namespace tav {

// Whether printed listings go into a text file (MMEMIMPWIN "+").
bool printsToTextFile(const Program& p);

// Waits for the printer before a printed run. Only when the settings ask
// for the check (MMEMIMPRE "+") and the output is the printer: while it is
// not ready, rings the bell, writes `notReady` on the message line and
// waits for a key. False when that key is "-" (the operator gives up).
bool waitForPrinter(Program& p, std::string_view notReady);

class PrintedRun {
public:
    // Opens the output: the text file `fileName` in the working folder, or
    // the printer. Throws xb::FileError when the file cannot be created.
    PrintedRun(Program& p, std::string_view fileName);
    ~PrintedRun();
    PrintedRun(const PrintedRun&) = delete;
    PrintedRun& operator=(const PrintedRun&) = delete;

    bool toFile() const { return toFile_; }

    // The heading line of a printed page: MNOMBREVIS, two blanks and
    // `title`, as a line of its own; the page's lines follow it.
    void heading(std::string_view title);

    // The end of a page: on the printer a page eject (MLIN 0), in the text
    // file a line of 79 "-".
    void pageBreak();

    // How finish() treats the end of the last page.
    enum class LastPage { Break, AsIs };

    // Ends the run: the last page break (unless AsIs), the file completed
    // or the job handed to the print queue, the device back on the screen,
    // and a text file shown in the viewer program, waited for. Throws what
    // closing the output or reading the file for the viewer throws.
    void finish(LastPage last = LastPage::Break);

private:
    // The screen and the mode back, the output closed if it is not.
    void restore();

    Program& p_;
    bool toFile_;
    std::string path_;
    std::string laser_, option_;
    bool closed_ = false;
};

}  // namespace tav
