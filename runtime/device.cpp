/*
 * Routes positioned output either to the Screen or into a PrinterStream. After every printer
 * operation, flushPrinter takes the stream's bytes and either appends them to the open printer
 * file at offset file_size_ or collects them in held_. closePrinter ends the current destination
 * and sends any held bytes to the Printer as one job. It runs before a new file is named, when the
 * platform printer is chosen and in the destructor.
 */
#include "runtime/device.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "runtime/printer.h"
#include "runtime/screen.h"

namespace xb {

namespace {

// Hands `bytes` to the printer through a private temporary file.
void printBytes(Printer& printer, const std::string& bytes) {
    std::string path = (std::filesystem::temp_directory_path() / "xbprint-XXXXXX").string();
    // mkstemp replaces the XXXXXX with a unique name and creates the file; the descriptor is
    // closed at once and the file is reopened through OsFile.
    int fd = ::mkstemp(path.data());
    if (fd < 0) throw PrinterError("printer: cannot create a spool file in the temporary folder");
    ::close(fd);
    // Declared before the write, so the spool file is unlinked when the function ends, whether
    // print returns or any step after this throws.
    struct Remove {
        std::string path;
        ~Remove() { ::unlink(path.c_str()); }
    } remove{path};
    {
        OsFile f = OsFile::create(path);
        f.writeAt(0, bytes.data(), bytes.size());
        f.close();
    }
    printer.print(path);
}

}  // namespace

Device::Device(Screen& screen, Printer& printer) : screen_(screen), printer_(printer) {}

Device::~Device() {
    try {
        closePrinter();
    } catch (...) {
    }
}

void Device::setPrinterFile(const std::string& path) {
    closePrinter();
    file_ = OsFile::create(path);
    file_path_ = path;
    file_size_ = 0;
}

void Device::setPrinterToPrinter() { closePrinter(); }

void Device::flushPrinter() {
    std::string bytes = stream_.take();
    if (bytes.empty()) return;
    if (file_.isOpen()) {
        // file_size_ is the end of what has been written so far, so each flush appends there.
        file_.writeAt(file_size_, bytes.data(), bytes.size());
        file_size_ += static_cast<int64_t>(bytes.size());
    } else {
        held_ += bytes;
    }
}

void Device::closePrinter() {
    std::string held;
    // A failed flush drops the file and the held bytes before rethrowing, so the output is
    // discarded rather than left half open.
    try {
        flushPrinter();
    } catch (...) {
        file_.close();
        file_path_.reset();
        held_.clear();
        throw;
    }
    // held_ is emptied before printing, so a print that throws leaves no bytes for a later close
    // to send again.
    held.swap(held_);
    if (file_.isOpen()) {
        file_.close();
        file_path_.reset();
    }
    if (!held.empty()) printBytes(printer_, held);
}

void Device::pos(int row, int col) {
    if (target_ == Target::Console) {
        screen_.setCursor(row, col);
    } else {
        stream_.moveTo(row, col);
        flushPrinter();
    }
}

void Device::out(std::string_view text) {
    if (target_ == Target::Console) {
        screen_.writeAtCursor(text);
    } else {
        stream_.write(text);
        flushPrinter();
    }
}

void Device::outPicture(const Value& value, const Picture& picture) {
    out(transform(value, picture, dateFormat_));
}

void Device::outPicture(Amount value, const Picture& picture) { out(formatNumber(value, picture)); }

void Device::eject() {
    stream_.eject();
    flushPrinter();
}

void Device::pageLength(int lines) {
    stream_.pageLength(lines);
    flushPrinter();
}

bool Device::printerReady() { return printer_.isReady(); }

}  // namespace xb
