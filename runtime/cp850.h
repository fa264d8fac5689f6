#pragma once
// Code page 850 <-> Unicode.
//
// Every text inside the program is a std::string of code page 850 bytes: the
// Spanish letters, the box-drawing characters of the frames and the shade
// "░" each take one byte, so widths and columns count bytes. UTF-8 exists
// only in source files and at the terminal boundary.
//
// Spanish literals are written in UTF-8 in the source and converted at
// compile time with the `_cp` literal:
//
//     using namespace xb::literals;
//     const std::string& prompt = "¿ SEGURO ?"_cp;   // CP850 bytes
//     constexpr std::string_view v = "Año"_cpv;       // same, as a view
//
// A literal holding a character that code page 850 lacks, or malformed
// UTF-8, does not compile.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace xb {

namespace cp850_detail {

// Unicode code point of each CP850 byte (0x00-0x7F are ASCII).
inline constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

constexpr int byteFor(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns 0xFFFFFFFF when
// the sequence is malformed.
constexpr char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0 || b0 > 0xF4) return 0xFFFFFFFF;
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return 0xFFFFFFFF;
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0xFFFFFFFF;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    // Overlong forms, surrogates and code points beyond Unicode.
    constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0xFFFFFFFF;
    return cp;
}

template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <Utf8Literal L>
struct Encoded {
    static constexpr std::size_t count() {
        std::size_t n = 0;
        const std::string_view s = L.view();
        for (std::size_t i = 0; i < s.size(); ++n) decodeUtf8(s, i);
        return n;
    }
    static constexpr std::array<char, count() + 1> make() {
        std::array<char, count() + 1> out{};
        const std::string_view s = L.view();
        std::size_t n = 0;
        for (std::size_t i = 0; i < s.size();) {
            const int b = byteFor(decodeUtf8(s, i));
            // Not constant: a character code page 850 cannot hold.
            if (b < 0) throw "character not in code page 850";
            out[n++] = static_cast<char>(b);
        }
        return out;
    }
    static constexpr std::array<char, count() + 1> bytes = make();
    static constexpr std::string_view view() { return {bytes.data(), count()}; }
};

}  // namespace cp850_detail

// Unicode code point of a CP850 byte.
constexpr char32_t cp850ToUnicode(unsigned char byte) {
    return byte < 0x80 ? char32_t(byte) : cp850_detail::kHigh[byte - 0x80];
}

// CP850 byte of a code point, or -1 when code page 850 has no such character.
constexpr int unicodeToCp850(char32_t codePoint) { return cp850_detail::byteFor(codePoint); }

// CP850 bytes to UTF-8.
std::string toUtf8(std::string_view cp850);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

// UTF-8 to CP850 bytes; every character that code page 850 lacks, and every
// malformed UTF-8 sequence, becomes '?'.
std::string fromUtf8(std::string_view utf8);

namespace literals {

// "texto"_cpv: the CP850 bytes of a UTF-8 literal, computed at compile time.
template <cp850_detail::Utf8Literal L>
constexpr std::string_view operator""_cpv() {
    return cp850_detail::Encoded<L>::view();
}

// "texto"_cp: the same bytes as a std::string built once, on first use.
template <cp850_detail::Utf8Literal L>
const std::string& operator""_cp() {
    static const std::string s(cp850_detail::Encoded<L>::view());
    return s;
}

}  // namespace literals

}  // namespace xb
