/*
 * Moves scaled integers between decimal scales and parses numeric text into them, checking for
 * 64-bit overflow. parseScaled gathers the digits it reads at the scale it saw and hands them to
 * rescaleScaled for the decimals asked for.
 */
#include "runtime/scaled.h"

#include <limits>

namespace xb {

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

}  // namespace

std::optional<int64_t> rescaleScaled(int64_t mantissa, int from, int to) {
    for (; from < to; ++from) {
        if (mantissa > kMax / 10 || mantissa < -(kMax / 10)) return std::nullopt;
        mantissa *= 10;
    }
    if (from > to) {
        int64_t div = 1;
        for (int i = to; i < from && div <= kMax / 10; ++i) div *= 10;
        int64_t q = mantissa / div;
        int64_t r = mantissa % div;
        if (r < 0) r = -r;
        // Comparing r with div - r tests 2r >= div without overflow: 1005 from 3 to 2 decimals
        // gives q 100, r 5, div 10, so 101; -1005 gives -101.
        if (r >= div - r) q += mantissa < 0 ? -1 : 1;
        mantissa = q;
    }
    return mantissa;
}

std::optional<int64_t> parseScaled(std::string_view text, int decimals) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t mantissa = 0;
    int scale = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        // The bound keeps mantissa * 10 + 9 within int64; fraction digits past it are cut, not
        // rounded.
        if (mantissa > (kMax - 9) / 10) {
            if (point) continue;  // decimals we cannot carry are dropped
            return std::nullopt;
        }
        mantissa = mantissa * 10 + (c - '0');
        if (point) ++scale;
    }
    return rescaleScaled(negative ? -mantissa : mantissa, scale, decimals);
}

}  // namespace xb
