#include "core/page_format.h"

#include "runtime/picture.h"
#include "runtime/text.h"

namespace tav {

namespace {

const xb::Decimal kEntryHighest(9999999999, 2);   //  99,999,999.99
const xb::Decimal kEntryLowest(-999999999, 2);    //  -9,999,999.99

unsigned char byteOf(char c) { return static_cast<unsigned char>(c); }

}  // namespace

std::string_view pageAmountPicture(xb::Decimal value) {
    return value > kEntryHighest || value < kEntryLowest ? kPageWideAmountPicture : kPageAmountPicture;
}

std::string pageAmountText(xb::Decimal value) {
    return xb::formatNumber(value, xb::Picture(pageAmountPicture(value)));
}

int pageAmountColumn(int col, bool textFile) {
    return textFile && col > kTextFileLastAmountColumn ? kTextFileLastAmountColumn : col;
}

std::string fileNumberField(xb::Decimal value, int width) {
    if (width <= 0) return "";
    const xb::Decimal whole = value.rounded(0);
    std::string digits = std::to_string(whole.abs().mantissa());
    const bool negative = whole.sign() < 0;
    const int room = negative ? width - 1 : width;
    digits = static_cast<int>(digits.size()) >= room ? xb::left(digits, room) : xb::padLeft(digits, room, '0');
    return negative ? "N" + digits : digits;
}

std::string fileAmountField(xb::Decimal amount) {
    // The cents are the mantissa at two decimals: no product that could
    // overflow for the widest amounts (those are cut like any number).
    return fileNumberField(xb::Decimal(amount.rescaled(2).mantissa(), 0), kFileAmountWidth);
}

std::string fileTextField(std::string_view text, int width) {
    return xb::padRight(xb::trim(F_ALFANUM(xb::trim(text))), width);
}

std::string fileDateField(xb::Date date, const xb::DateFormat& fmt, int width) {
    const std::string text = date.empty() ? std::string() : xb::trim(xb::dtoc(date, fmt));
    return xb::padRight(text, width);
}

std::string fileField(const xb::Value& value, int width, const xb::DateFormat& fmt) {
    switch (value.type()) {
        case 'N':
            if (width == kOwnWidth || width == kFileAmountWidth) return fileAmountField(value.number());
            return fileNumberField(value.number(), width);
        case 'D':
            return fileDateField(value.date(), fmt, width == kOwnWidth ? kFileDateWidth : width);
        case 'L':
            return xb::padRight(value.logical() ? "1" : "0", width == kOwnWidth ? 1 : width);
        default:
            return fileTextField(value.text(), width == kOwnWidth ? static_cast<int>(value.text().size()) : width);
    }
}

std::string F_ALFAMIN(std::string_view text) {
    std::string out = xb::trimRight(text);
    for (char& c : out) {
        const unsigned char b = byteOf(c);
        if ((b >= 32 && b <= 93) || b == 95 || (b >= 97 && b <= 122)) continue;
        unsigned char latin = ' ';
        switch (b) {
            case 164: latin = 241; break;  // ñ
            case 165: latin = 209; break;  // Ñ
            case 128: latin = 199; break;  // Ç
            case 135: latin = 231; break;  // ç
            case 160: latin = 225; break;  // á
            case 130: latin = 233; break;  // é
            case 161: latin = 237; break;  // í
            case 162: latin = 243; break;  // ó
            case 163: latin = 250; break;  // ú
        }
        c = static_cast<char>(latin);
    }
    return out;
}

std::string F_ALFANUM(std::string_view text) {
    std::string out = xb::trim(text);
    for (char& c : out) {
        const unsigned char b = byteOf(c);
        if (b >= 'a' && b <= 'z') {
            c = static_cast<char>(b - 'a' + 'A');
            continue;
        }
        if ((b >= 'A' && b <= 'Z') || (b >= 48 && b <= 59)) continue;
        switch (b) {
            case ' ': case '&': case '\'': case ',': case '-': case '.': case '_': break;
            case 164: case 165: c = static_cast<char>(209); break;  // ñ Ñ -> Latin Ñ
            case 128: case 135: c = static_cast<char>(199); break;  // Ç ç -> Latin Ç
            default: c = ' ';
        }
    }
    return out;
}

}  // namespace tav
