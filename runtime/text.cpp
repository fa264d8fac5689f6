/*
 * Implements the xBase text helpers over CP850 bytes. Padding, trimming, slicing and searching
 * work on byte positions that are clamped into range. UPPER and LOWER go through two 256-entry
 * tables, built once on first use from the CP850-to-Unicode conversion.
 */
#include "runtime/text.h"

#include <array>

#include "runtime/cp850.h"

namespace xb {

namespace {

// Case pairs of CP850: ASCII letters and the Latin-1 letters (whose upper
// case lies 0x20 below the lower case in Unicode) that have both cases in
// the code page.
struct CaseTables {
    // Indexed by byte value. Every byte starts out mapped to itself, so bytes with no case pair
    // pass through unchanged.
    std::array<unsigned char, 256> up{};
    std::array<unsigned char, 256> down{};
    CaseTables() {
        for (int b = 0; b < 256; ++b) up[b] = down[b] = static_cast<unsigned char>(b);
        for (int b = 'a'; b <= 'z'; ++b) {
            up[b] = static_cast<unsigned char>(b - 32);
            down[b - 32] = static_cast<unsigned char>(b);
        }
        for (int b = 0x80; b < 256; ++b) {
            const char32_t cp = cp850ToUnicode(static_cast<unsigned char>(b));
            // Only the lower-case Latin-1 letters U+00E0..U+00FE qualify, less the division sign
            // U+00F7. For example, ñ U+00F1 pairs with Ñ U+00D1, and a pair is kept only when the
            // upper case also exists in CP850.
            if (cp < 0xE0 || cp > 0xFE || cp == 0xF7) continue;
            const int u = unicodeToCp850(cp - 0x20);
            if (u < 0) continue;
            up[b] = static_cast<unsigned char>(u);
            down[u] = static_cast<unsigned char>(b);
        }
    }
};

// A function-local static, so the tables are built on the first call, and the language makes that
// initialisation happen once even across threads.
const CaseTables& caseTables() {
    static const CaseTables t;
    return t;
}

int len(std::string_view s) { return static_cast<int>(s.size()); }

}  // namespace

std::string padRight(std::string_view s, int width, char fill) {
    if (width <= 0) return {};
    if (len(s) >= width) return std::string(s.substr(0, width));
    std::string out(s);
    out.append(width - len(s), fill);
    return out;
}

std::string padLeft(std::string_view s, int width, char fill) {
    if (width <= 0) return {};
    if (len(s) >= width) return std::string(s.substr(0, width));
    std::string out(width - len(s), fill);
    out.append(s);
    return out;
}

std::string padCentre(std::string_view s, int width, char fill) {
    if (width <= 0) return {};
    if (len(s) >= width) return std::string(s.substr(0, width));
    // The odd byte goes on the right: "ab" in a width of 7 gets 5 / 2 = 2 blanks before and 3
    // after.
    const int before = (width - len(s)) / 2;
    std::string out(before, fill);
    out.append(s);
    out.append(width - len(s) - before, fill);
    return out;
}

std::string trimRight(std::string_view s) {
    // Only byte 32 counts as blank, so trailing tabs stay; an all-blank or empty text gives "".
    const auto end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::string trimLeft(std::string_view s) {
    const auto begin = s.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string() : std::string(s.substr(begin));
}

std::string trim(std::string_view s) { return trimLeft(trimRight(s)); }

char upperChar(char c) {
    // The char is cast to unsigned char before indexing, since a signed char above 0x7F would be a
    // negative index.
    return static_cast<char>(caseTables().up[static_cast<unsigned char>(c)]);
}

char lowerChar(char c) {
    return static_cast<char>(caseTables().down[static_cast<unsigned char>(c)]);
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upperChar(c);
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowerChar(c);
    return out;
}

std::string replicate(std::string_view s, int count) {
    std::string out;
    if (count <= 0) return out;
    out.reserve(s.size() * count);
    for (int i = 0; i < count; ++i) out.append(s);
    return out;
}

std::string spaces(int count) { return count <= 0 ? std::string() : std::string(count, ' '); }

std::string left(std::string_view s, int count) {
    if (count <= 0) return {};
    return std::string(s.substr(0, count));
}

std::string right(std::string_view s, int count) {
    if (count <= 0) return {};
    if (count >= len(s)) return std::string(s);
    return std::string(s.substr(s.size() - count));
}

std::string substr(std::string_view s, int start) { return substr(s, start, len(s)); }

std::string substr(std::string_view s, int start, int count) {
    if (count <= 0) return {};
    if (start < 0) {
        // A negative start counts from the end: in "HELLO", -2 becomes 5 - 2 + 1 = 4, giving "LO".
        // A start of -9 becomes -3, which is raised to 1.
        start = len(s) + start + 1;
        if (start < 1) start = 1;
    } else if (start == 0) {
        start = 1;
    }
    if (start > len(s)) return {};
    // std::string_view::substr clamps the count to what is left, so a count past the end just
    // stops there.
    return std::string(s.substr(start - 1, count));
}

int at(std::string_view needle, std::string_view s) {
    if (needle.empty()) return 0;
    const auto pos = s.find(needle);
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

bool isBlank(std::string_view s) {
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace xb
