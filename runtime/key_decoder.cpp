#include "runtime/key_decoder.h"

#include <algorithm>

#include "runtime/cp850.h"
#include "runtime/glyph.h"
#include "runtime/keyboard.h"

namespace xb {
namespace {

constexpr char kEscByte = 0x1B;
// A control sequence longer than this is garbage, not a key.
constexpr size_t kMaxSequence = 32;

// The key of "ESC [ n ~".
int tildeKey(int n) {
    switch (n) {
        case 1: case 7: return key::kHome;
        case 2: return key::kIns;
        case 3: return key::kDel;
        case 4: case 8: return key::kEnd;
        case 5: return key::kPgUp;
        case 6: return key::kPgDn;
        case 11: case 12: case 13: case 14: case 15: return key::fn(n - 10);
        case 17: case 18: case 19: case 20: case 21: return key::fn(n - 11);
        default: return 0;
    }
}

// The key of a final letter shared by "ESC [ x" and "ESC O x".
int letterKey(char c) {
    switch (c) {
        case 'A': return key::kUp;
        case 'B': return key::kDown;
        case 'C': return key::kRight;
        case 'D': return key::kLeft;
        case 'H': return key::kHome;
        case 'F': return key::kEnd;
        case 'P': return key::kF1;
        case 'Q': return key::kF2;
        case 'R': return key::kF3;
        case 'S': return key::kF4;
        default: return 0;
    }
}

// The key of "ESC O x" from the keypad in application mode (the keypad
// transmit mode the terminal is put in): the digits and signs it shows.
int keypadKey(char c) {
    if (c >= 'p' && c <= 'y') return '0' + (c - 'p');
    switch (c) {
        case 'j': return '*';
        case 'k': return '+';
        case 'l': return ',';
        case 'm': return '-';
        case 'n': return '.';
        case 'o': return '/';
        case 'X': return '=';
        case 'M': return key::kEnter;
        default: return 0;
    }
}

// Ctrl held with a cursor key: the PC gives these their own codes.
int withCtrl(int k) {
    switch (k) {
        case key::kLeft: return key::kCtrlLeft;
        case key::kRight: return key::kCtrlRight;
        case key::kHome: return key::kCtrlHome;
        case key::kEnd: return key::kCtrlEnd;
        case key::kPgUp: return key::kCtrlPgUp;
        case key::kPgDn: return key::kCtrlPgDn;
        default: return k;
    }
}

// The number (1..10) of a function key, or 0.
int functionNumber(int k) {
    if (k == key::kF1) return 1;
    if (k <= key::kF2 && k >= key::kF10) return 1 - k;
    return 0;
}

// The value of one numeric parameter of a control sequence (its digits;
// anything else in it is passed over). Every parameter a key uses is small:
// a longer one is capped, and then matches no key, rather than overflowing.
int parameter(std::string_view digits) {
    constexpr int kCap = 10000;
    int value = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9') value = std::min(kCap, value * 10 + (c - '0'));
    return value;
}

// The modifier parameter is 1 + (Shift 1, Alt 2, Ctrl 4). The PC gives the
// function keys a code for each of Shift, Ctrl and Alt, and the cursor keys
// one for Ctrl; any other combination gives the plain key.
int withModifier(int k, int modifier) {
    if (const int n = functionNumber(k)) {
        switch (modifier) {
            case 2: return key::shiftFn(n);
            case 3: return key::altFn(n);
            case 5: return key::ctrlFn(n);
            default: return k;
        }
    }
    return modifier == 5 ? withCtrl(k) : k;
}

}  // namespace

KeyDecoder::Match KeyDecoder::match(int& k, size_t& length, bool moreMayCome) const {
    const Match m = matchTerminal(k, length);
    if (m == Match::Key || (m == Match::Incomplete && moreMayCome)) return m;
    return matchBuiltIn(k, length);
}

// The terminal's own sequences: the longest one the bytes begin with is the
// key; bytes that may still become one of them are Incomplete. Unknown means
// "none of them", for the built-in sequences to decide.
KeyDecoder::Match KeyDecoder::matchTerminal(int& k, size_t& length) const {
    const std::string_view p = pending_;
    const KeySequence* found = nullptr;
    bool mayGrow = false;
    for (const KeySequence& s : sequences_) {
        if (p.starts_with(s.bytes)) {
            if (!found || s.bytes.size() > found->bytes.size()) found = &s;
        } else if (std::string_view(s.bytes).starts_with(p)) {
            mayGrow = true;
        }
    }
    if (found) {
        k = found->key;
        length = found->bytes.size();
        return Match::Key;
    }
    return mayGrow ? Match::Incomplete : Match::Unknown;
}

KeyDecoder::Match KeyDecoder::matchBuiltIn(int& k, size_t& length) const {
    const std::string& p = pending_;
    const auto b0 = static_cast<unsigned char>(p[0]);
    if (b0 == static_cast<unsigned char>(kEscByte)) {
        if (p.size() < 2) return Match::Incomplete;
        if (p[1] == '[') {
            if (p.size() >= 3 && p[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
                if (p.size() < 4) return Match::Incomplete;
                length = 4;
                k = (p[3] >= 'A' && p[3] <= 'E') ? key::fn(p[3] - 'A' + 1) : 0;
                return k ? Match::Key : Match::Unknown;
            }
            // Parameters, then one final byte in 0x40-0x7E.
            size_t i = 2;
            while (i < p.size() && static_cast<unsigned char>(p[i]) >= 0x20 &&
                   static_cast<unsigned char>(p[i]) <= 0x3F)
                ++i;
            if (i >= p.size()) {
                if (p.size() > kMaxSequence) {
                    length = p.size();
                    return Match::Unknown;
                }
                return Match::Incomplete;
            }
            length = i + 1;
            const char final = p[i];
            const std::string_view params(p.data() + 2, i - 2);
            const size_t semi = params.find(';');
            const int first = parameter(params.substr(0, semi));
            const int modifier = semi == std::string_view::npos ? 1 : parameter(params.substr(semi + 1));
            if (final == '~')
                k = tildeKey(first);
            else if (final == 'Z')
                k = key::kShiftTab;
            else
                k = letterKey(final);
            if (k == 0) return Match::Unknown;
            k = withModifier(k, modifier);
            return Match::Key;
        }
        if (p[1] == 'O') {
            if (p.size() < 3) return Match::Incomplete;
            length = 3;
            k = letterKey(p[2]);
            if (!k) k = keypadKey(p[2]);
            return k ? Match::Key : Match::Unknown;
        }
        // ESC followed at once by another key is a chord, Alt held with that
        // key, and no key of this program: taken as Esc it would abandon the
        // screen. The whole chord is dropped. Two ESCs are two Escs.
        if (p[1] == kEscByte) {
            length = 1;
            k = key::kEsc;
            return Match::Key;
        }
        length = 2;
        if (static_cast<unsigned char>(p[1]) >= 0x80) {
            char32_t cp = 0;
            const int n = readUtf8(p, 1, cp);
            if (n == 0) return Match::Incomplete;
            if (n > 0) length = 1 + static_cast<size_t>(n);
        }
        return Match::Unknown;
    }
    if (b0 < 0x80) {
        length = 1;
        if (b0 == 0) return Match::Unknown;  // key code 0 means "no key"
        if (b0 == '\r' || b0 == '\n')
            k = key::kEnter;
        else if (b0 == 0x7F || b0 == 0x08)
            k = key::kBackspace;
        else
            k = b0;  // printable ASCII, Tab and the Ctrl-letters
        return Match::Key;
    }
    char32_t cp = 0;
    const int n = readUtf8(p, 0, cp);
    if (n == 0) return Match::Incomplete;
    if (n < 0) {
        length = 1;
        return Match::Unknown;
    }
    length = static_cast<size_t>(n);
    const int byte = unicodeToCp850(cp);
    k = byte < 0 ? key::kNoCharacter : byte;
    return Match::Key;
}

std::optional<int> KeyDecoder::next() { return take(true); }

std::optional<int> KeyDecoder::take(bool moreMayCome) {
    while (!pending_.empty()) {
        int k = 0;
        size_t length = 0;
        switch (match(k, length, moreMayCome)) {
            case Match::Incomplete:
                return std::nullopt;
            case Match::Unknown:
                pending_.erase(0, length);
                break;
            case Match::Key:
                pending_.erase(0, length);
                return k;
        }
    }
    return std::nullopt;
}

std::optional<int> KeyDecoder::flush() {
    if (std::optional<int> k = take(false)) return k;
    if (pending_.empty()) return std::nullopt;
    const bool loneEsc = pending_.size() == 1 && pending_[0] == kEscByte;
    pending_.clear();
    if (loneEsc) return key::kEsc;
    return std::nullopt;
}

std::vector<int> decodeKeys(std::string_view bytes) {
    KeyDecoder decoder;
    std::vector<int> keys;
    decoder.feed(bytes);
    while (std::optional<int> k = decoder.next()) keys.push_back(*k);
    if (std::optional<int> k = decoder.flush()) keys.push_back(*k);
    return keys;
}

}  // namespace xb
