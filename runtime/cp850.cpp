/*
 * Converts between CP850 bytes and UTF-8 at the terminal boundary. toUtf8 maps each byte to its
 * code point through the header's table and encodes it with appendUtf8. fromUtf8 decodes one
 * sequence at a time and writes one CP850 byte per character, or '?' for characters code page 850
 * lacks and for malformed input.
 */
#include "runtime/cp850.h"

namespace xb {

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string toUtf8(std::string_view cp850) {
    std::string out;
    out.reserve(cp850.size() + cp850.size() / 2);
    for (char c : cp850) appendUtf8(out, cp850ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t cp = cp850_detail::decodeUtf8(utf8, i);
        if (cp == 0xFFFFFFFF) {
            // One '?' for a lead byte and the continuation bytes after it,
            // one for each stray continuation byte.
            const bool lead = (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0xC0;
            // E.g. C3 41 gives '?' then 'A', since 0x41 is not a continuation byte; E2 94 at the
            // end of the text gives one '?'; a lone 0x80 gives one '?'.
            i = start + 1;
            while (lead && i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
            out += '?';
            continue;
        }
        const int b = unicodeToCp850(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

}  // namespace xb
