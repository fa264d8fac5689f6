#pragma once
// xb::Device: positioned output (DEVPOS / DEVOUT / DEVOUTPICT) to the console
// or to the printer device, and the printer device itself.
//
// The device selected (SET DEVICE) is the console's Screen or the printer.
// The printer device writes to one of two destinations:
//   * a file (SET PRINTER TO <file>): created empty when it is named, never
//     appended to; closed when another destination is chosen or the device
//     is closed;
//   * the platform printer (SET PRINTER TO with no file): the bytes are held
//     and handed to the Printer as one job when the device is closed.
// Printer positioning follows the line-printer rules of PrinterStream
// (CR LF per row, CR + blanks to overprint, FF CR to go back a page); PROW
// and PCOL are its counters. Eject and the page-length command always act
// on the printer device, whichever device is selected, as in xBase.
//
// The console target writes at the screen cursor in the standard colour
// and moves the cursor, so DEVPOS + DEVOUT is the console @ SAY.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/number.h"
#include "runtime/os_file.h"
#include "runtime/picture.h"
#include "runtime/printer_stream.h"
#include "runtime/value.h"

namespace xb {

class Printer;
class Screen;

class Device {
public:
    enum class Target { Console, Printer };

    Device(Screen& screen, Printer& printer);
    // Closes the printer output; a failure to hand it over is swallowed
    // here, so call closePrinter() to see it.
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // SET DEVICE TO SCREEN / PRINTER.
    void setDevice(Target target) { target_ = target; }
    Target device() const { return target_; }

    // SET PRINTER TO <path>: closes the current printer output and creates
    // `path` empty (truncating an old file). Throws FileError.
    void setPrinterFile(const std::string& path);
    // SET PRINTER TO: closes the current printer output; later printer
    // output goes to the platform printer.
    void setPrinterToPrinter();
    // The file the printer device writes to, if any.
    const std::optional<std::string>& printerFile() const { return file_path_; }
    // Closes the printer output: the file is completed and closed, or the
    // held bytes go to the platform printer as one job (nothing when there
    // are none). The position counters are kept. Throws FileError or
    // PrinterError; the output is discarded either way.
    void closePrinter();

    // DEVPOS.
    void pos(int row, int col);
    // DEVOUT: text (CP850) at the current position.
    void out(std::string_view text);
    // DEVOUTPICT: a value formatted with a picture at the current position.
    void outPicture(const Value& value, const Picture& picture);
    void outPicture(Amount value, const Picture& picture);
    // DEVPOS + DEVOUT.
    void say(int row, int col, std::string_view text) {
        pos(row, col);
        out(text);
    }

    // PROW / PCOL / SETPRC: the printer counters.
    int prow() const { return stream_.row(); }
    int pcol() const { return stream_.col(); }
    void setPrc(int row, int col) { stream_.setPosition(row, col); }
    // __EJECT: form feed, counters to 0.
    void eject();
    // The page-length command ESC "C" n to the printer.
    void pageLength(int lines);
    // ISPRINTER: whether the platform printer can take output now.
    bool printerReady();

    // The date format used for dates written with outPicture.
    void setDateFormat(DateFormat fmt) { dateFormat_ = std::move(fmt); }

private:
    void flushPrinter();

    Screen& screen_;
    Printer& printer_;
    Target target_ = Target::Console;
    PrinterStream stream_;
    std::optional<std::string> file_path_;
    OsFile file_;
    int64_t file_size_ = 0;
    std::string held_;  // bytes for the platform printer
    DateFormat dateFormat_;
};

}  // namespace xb
