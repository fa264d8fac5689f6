/*
 * Collects printer bytes in out_ while row_ and col_ follow the head. take hands the bytes over
 * but keeps the counters, so the position carries over to the next batch.
 */
#include "runtime/printer_stream.h"

#include <stdexcept>

namespace xb {

void PrinterStream::moveTo(int row, int col) {
    if (row < 0) row = 0;
    if (col < 0) col = 0;
    // Moving up starts a new page and then takes the downward path: from (5, 10) to (2, 0) gives
    // FF CR, then two CR LF.
    if (row < row_) {
        out_ += "\f\r";
        row_ = 0;
        col_ = 0;
    }
    if (row > row_) {
        for (; row_ < row; ++row_) out_ += "\r\n";
        col_ = 0;
    } else if (col < col_) {
        out_ += '\r';
        col_ = 0;
    }
    if (col > col_) {
        out_.append(static_cast<size_t>(col - col_), ' ');
        col_ = col;
    }
}

void PrinterStream::write(std::string_view text) {
    out_ += text;
    col_ += static_cast<int>(text.size());
}

void PrinterStream::eject() {
    out_ += "\f\r";
    row_ = 0;
    col_ = 0;
}

void PrinterStream::setPosition(int row, int col) {
    row_ = row < 0 ? 0 : row;
    col_ = col < 0 ? 0 : col;
}

void PrinterStream::pageLength(int lines) {
    if (lines < 1 || lines > 255)
        throw std::invalid_argument("page length must be 1 to 255 lines, got " +
                                    std::to_string(lines));
    out_ += '\x1b';
    out_ += 'C';
    // Cast through unsigned char so a count such as 200 is sent as the single byte 200.
    out_ += static_cast<char>(static_cast<unsigned char>(lines));
}

std::string PrinterStream::take() {
    std::string bytes;
    bytes.swap(out_);
    return bytes;
}

}  // namespace xb
