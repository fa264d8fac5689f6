/*
 * Turns raw bytes into printable text for the dumps. quote gives a double-quoted string with
 * C-style escapes. hexBytes gives a list of hex byte values separated by spaces.
 */
#include <cstdio>

#include "tools/dump.h"

namespace xbtool {

// Backslash and double quote get a backslash in front, printable ASCII 0x20 to 0x7E stays as it
// is, and any other byte becomes \xHH; for example a tab gives \x09.
std::string quote(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

// Each byte gives two upper-case digits, with single blanks between bytes, so "AB" gives "41 42"
// and an empty input gives an empty string.
std::string hexBytes(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", c);
        if (!out.empty()) out += ' ';
        out += hex;
    }
    return out;
}

}  // namespace xbtool
