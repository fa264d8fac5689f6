#include "runtime/colour.h"

#include <cctype>

namespace xb {
namespace {

constexpr const char* kNames[8] = {"N", "B", "G", "BG", "R", "RB", "GR", "W"};
constexpr std::string_view kDefault = "W/N,N/W,N/N,N/N,N/W";

struct Side {
    int colour = 0;
    bool bright = false;
    bool blink = false;
    bool any = false;       // named a colour
    char special = 0;       // 'U', 'I' or 'X'
};

Side parseSide(std::string_view text) {
    Side side;
    int number = -1;
    for (char raw : text) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        switch (c) {
            case 'N': side.any = true; break;
            case 'B': side.colour |= 1; side.any = true; break;
            case 'G': side.colour |= 2; side.any = true; break;
            case 'R': side.colour |= 4; side.any = true; break;
            case 'W': side.colour |= 7; side.any = true; break;
            case '+': side.bright = true; break;
            case '*': side.blink = true; break;
            case 'U': case 'I': case 'X': side.special = c; side.any = true; break;
            default:
                if (c >= '0' && c <= '9') {
                    number = (number < 0 ? 0 : number * 10) + (c - '0');
                    if (number > 15) number = 15;
                    side.any = true;
                }
                break;  // blanks and anything meaningless are ignored
        }
    }
    if (number >= 0) {
        side.colour |= number & 7;
        side.bright = side.bright || (number & 8) != 0;
    }
    return side;
}

}  // namespace

bool parseColourPair(std::string_view pair, Attr& out) {
    size_t slash = pair.find('/');
    Side fg = parseSide(pair.substr(0, slash));
    Side bg = slash == std::string_view::npos ? Side{} : parseSide(pair.substr(slash + 1));
    if (!fg.any && !bg.any && !fg.bright && !bg.bright && !fg.blink && !bg.blink) return false;

    int f = fg.colour | (fg.bright ? 8 : 0);
    int b = bg.colour | (bg.bright ? 8 : 0);
    if (fg.blink || bg.blink) b |= 8;
    char special = fg.special ? fg.special : bg.special;
    if (special == 'U') {
        f = 1 | (f & 8);
        b &= 8;
    } else if (special == 'I') {
        f = 0;
        b = 7 | (b & 8);
    } else if (special == 'X') {
        f = 0;
        b = 0;
    }
    out = makeAttr(f, b);
    return true;
}

std::string colourPairName(Attr attr) {
    std::string s = kNames[attr & 7];
    if (attr & 0x08) s += '+';
    s += '/';
    s += kNames[(attr >> 4) & 7];
    if (attr & 0x80) s += '+';
    return s;
}

Attr monochromeAttr(Attr attr) {
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x07;
    Attr blink = attr & 0x80;
    if (fg == 0 && bg == 0) return blink;
    if (bg != 0) return static_cast<Attr>(makeAttr(fg & 8, 7) | blink);
    return static_cast<Attr>(makeAttr((fg & 8) | 7, 0) | blink);
}

ColourSet::ColourSet() { apply(kDefault); }

void ColourSet::apply(std::string_view colourString) {
    if (colourString.find_first_not_of(' ') == std::string_view::npos) {
        apply(kDefault);
        return;
    }
    size_t slot = 0;
    size_t start = 0;
    while (slot < attrs_.size()) {
        size_t comma = colourString.find(',', start);
        std::string_view part = colourString.substr(start, comma == std::string_view::npos ? colourString.size() - start : comma - start);
        Attr attr;
        if (parseColourPair(part, attr)) attrs_[slot] = attr;
        ++slot;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

std::string ColourSet::toString() const {
    std::string s;
    for (size_t i = 0; i < attrs_.size(); ++i) {
        if (i) s += ',';
        s += colourPairName(attrs_[i]);
    }
    return s;
}

}  // namespace xb
