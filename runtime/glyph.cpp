/*
 * Turns single CP850 bytes into the Unicode characters a PC screen shows for them, control bytes
 * included, and decodes UTF-8 one sequence at a time.
 */
#include "runtime/glyph.h"

#include "runtime/cp850.h"

namespace xb {
namespace {

// The PC screen's symbols for the control bytes 0x00-0x1F.
constexpr char32_t kControlGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

}  // namespace

char32_t glyphOf(unsigned char byte) {
    if (byte < 0x20) return kControlGlyphs[byte];
    if (byte == 0x7F) return 0x2302;  // house
    return cp850ToUnicode(byte);
}

int readUtf8(std::string_view s, size_t pos, char32_t& cp) {
    // The caller must pass pos inside s.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // The lead byte gives the count of continuation bytes; 0x80 to 0xC1 and 0xF8 upward cannot
    // start a sequence.
    const int extra = b0 >= 0xF8 ? -1 : b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 ? 1 : -1;
    if (extra < 0) return -1;
    char32_t value = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        // A return of 0 means the sequence runs past the end of s and more input is needed; -1
        // means the bytes are invalid.
        if (pos + k >= s.size()) return 0;
        const auto b = static_cast<unsigned char>(s[pos + k]);
        if ((b & 0xC0) != 0x80) return -1;
        value = (value << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms, values past U+10FFFF and surrogates are rejected.
    if (value < kMin[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return -1;
    cp = value;
    return extra + 1;
}


}  // namespace xb
