#include "runtime/terminal_caps.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "runtime/keyboard.h"

// The terminfo interface last: its headers define many short macros.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace xb {

// The capabilities of one terminal, by terminfo name, before they are worked
// out into the sequences the back end sends.
struct TerminalDescription {
    std::map<std::string, std::string, std::less<>> strings;
    int colours = -1;
    bool colourWanted = true;

    const char* get(std::string_view name) const {
        const auto it = strings.find(name);
        return it == strings.end() ? nullptr : it->second.c_str();
    }
    std::string plain(std::string_view name) const;
};

namespace {

// A capability without its padding ("$<5>", "$<2*/>"): the delays slow
// terminals needed, which terminfo's own output routine would turn into
// pad bytes or leave out. Written as they stand they would show on the
// screen.
std::string withoutPadding(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
            const size_t end = s.find('>', i + 2);
            if (end != std::string_view::npos &&
                s.substr(i + 2, end - i - 2).find_first_not_of("0123456789.*/") == std::string_view::npos) {
                i = end;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// The string capabilities read from a description.
constexpr const char* kOutputNames[] = {"smcup", "rmcup", "rmam", "smam", "smkx",  "rmkx",  "sgr0",
                                        "clear", "cup",   "civis", "cnorm", "Ss",   "Se",    "setaf",
                                        "setab", "bold",  "rev",  "bel"};

// Key capabilities and the keys they stand for. Backspace comes first: a
// terminal that sends ^H for both Backspace and Left keeps Backspace.
const std::pair<const char*, int> kKeyNames[] = {
    {"kbs", key::kBackspace}, {"kcuu1", key::kUp},       {"kcud1", key::kDown},
    {"kcub1", key::kLeft},    {"kcuf1", key::kRight},    {"khome", key::kHome},
    {"kend", key::kEnd},      {"kich1", key::kIns},      {"kdch1", key::kDel},
    {"kpp", key::kPgUp},      {"knp", key::kPgDn},       {"kcbt", key::kShiftTab},
    {"kent", key::kEnter},    {"kf1", key::fn(1)},       {"kf2", key::fn(2)},
    {"kf3", key::fn(3)},      {"kf4", key::fn(4)},       {"kf5", key::fn(5)},
    {"kf6", key::fn(6)},      {"kf7", key::fn(7)},       {"kf8", key::fn(8)},
    {"kf9", key::fn(9)},      {"kf10", key::fn(10)},     {"kLFT5", key::kCtrlLeft},
    {"kRIT5", key::kCtrlRight}, {"kHOM5", key::kCtrlHome}, {"kEND5", key::kCtrlEnd},
    {"kPRV5", key::kCtrlPgUp}, {"kNXT5", key::kCtrlPgDn},
};

// xterm's sequences, for a terminal terminfo does not know. Keys are left to
// the decoder's built-in sequences, which are xterm's.
TerminalDescription xtermSource() {
    TerminalDescription s;
    s.strings = {
        {"smcup", "\x1b[?1049h"},
        {"rmcup", "\x1b[?1049l"},
        {"rmam", "\x1b[?7l"},
        {"smam", "\x1b[?7h"},
        {"smkx", "\x1b[?1h\x1b="},
        {"rmkx", "\x1b[?1l\x1b>"},
        {"sgr0", "\x1b[0m"},
        {"clear", "\x1b[H\x1b[2J"},
        {"cup", "\x1b[%i%p1%d;%p2%dH"},
        {"civis", "\x1b[?25l"},
        {"cnorm", "\x1b[?25h"},
        {"Ss", "\x1b[%p1%d q"},
        {"Se", "\x1b[0 q"},
        {"setaf", "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m"},
        {"setab", "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m"},
        {"bold", "\x1b[1m"},
        {"rev", "\x1b[7m"},
        {"bel", "\a"},
    };
    s.colours = 16;
    return s;
}

// A string capability of the loaded description (null when it has none;
// tigetstr answers (char*)-1 for a name it does not know as a string).
const char* terminfoString(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1) || *s == '\0') return nullptr;
    return s;
}

// A key sequence the decoder can tell from typed text: an escape sequence,
// or a single control byte other than ESC.
bool usableKeySequence(std::string_view s) {
    if (s.empty()) return false;
    const auto first = static_cast<unsigned char>(s[0]);
    if (s.size() == 1) return first != 0x1B && (first < 0x20 || first == 0x7F);
    return first == 0x1B;
}

// A parameterised capability with its parameters in place ("" when the
// terminal lacks it or the description's string is faulty).
std::string expanded(const char* result) { return result ? withoutPadding(result) : std::string(); }
std::string expand(const char* cap, int p1) { return cap ? expanded(tiparm(cap, p1)) : std::string(); }
std::string expand(const char* cap, int p1, int p2) { return cap ? expanded(tiparm(cap, p1, p2)) : std::string(); }

// The PC colour order (blue = 1, red = 4) in ANSI order (red = 1, blue = 4).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string TerminalDescription::plain(std::string_view name) const {
    const char* s = get(name);
    return s ? withoutPadding(s) : std::string();
}

TerminalCaps TerminalCaps::build(const TerminalDescription& s) {
    TerminalCaps c;
    const std::string sgr0 = s.plain("sgr0");
    const char* setaf = s.get("setaf");
    const char* setab = s.get("setab");
    c.colour_ = s.colourWanted && setaf && setab && s.colours >= 8;

    c.hideCursor_ = s.plain("civis");
    c.showCursor_ = s.plain("cnorm");
    c.bell_ = s.plain("bel");
    c.clear_ = sgr0 + s.plain("clear");
    c.enter_ = s.plain("smcup") + s.plain("rmam") + s.plain("smkx") + c.clear_;
    c.leave_ = sgr0 + c.showCursor_ + s.plain("Se") + s.plain("smam") + s.plain("rmkx") + s.plain("rmcup");

    c.moves_.reserve(Screen::kRows * Screen::kCols);
    for (int row = 0; row < Screen::kRows; ++row)
        for (int col = 0; col < Screen::kCols; ++col) c.moves_.push_back(expand(s.get("cup"), row, col));

    // Colours: 16 where the description has them; with 8 a bright
    // foreground is bold and a bright background the plain colour; without
    // colours a light background is reverse video.
    const std::string bold = s.plain("bold");
    for (int a = 0; a < 256; ++a) {
        const int fg = a & 0x0F;
        const int bg = (a >> 4) & 0x0F;
        std::string& out = c.attributes_[static_cast<size_t>(a)];
        out = sgr0;
        if (!c.colour_) {
            if ((bg & 7) != 0) out += s.plain("rev");
            if (fg & 8) out += bold;
        } else if (s.colours >= 16) {
            out += expand(setaf, kAnsi[fg & 7] + (fg & 8));
            out += expand(setab, kAnsi[bg & 7] + (bg & 8));
        } else {
            if (fg & 8) out += bold;
            out += expand(setaf, kAnsi[fg & 7]);
            out += expand(setab, kAnsi[bg & 7]);
        }
    }

    // DECSCUSR numbers: terminals have block and underline cursors, steady
    // or blinking; the half blocks become the blinking kinds so that insert
    // mode still looks different from overtype.
    const char* style = s.get("Ss");
    c.cursorStyles_[static_cast<size_t>(CursorShape::Underline)] = expand(style, 4);
    c.cursorStyles_[static_cast<size_t>(CursorShape::LowerHalf)] = expand(style, 3);
    c.cursorStyles_[static_cast<size_t>(CursorShape::FullBlock)] = expand(style, 2);
    c.cursorStyles_[static_cast<size_t>(CursorShape::UpperHalf)] = expand(style, 1);

    for (const auto& [name, key] : kKeyNames)
        if (const char* bytes = s.get(name); bytes && usableKeySequence(bytes)) c.keys_.push_back({bytes, key});
    return c;
}

const TerminalCaps& TerminalCaps::xterm() {
    static const TerminalCaps caps = build(xtermSource());
    return caps;
}

TerminalCaps TerminalCaps::load(const char* term) {
    if (!term) term = std::getenv("TERM");
    if (!term || !*term) {
        TerminalDescription s = xtermSource();
        s.colourWanted = false;
        return build(s);
    }
    int error = 0;
    // The descriptor only serves terminfo's own idea of the terminal's
    // modes, which is not used: the standard error is as good as any.
    if (setupterm(term, 2, &error) != OK) return xterm();
    TerminalDescription s;
    for (const char* name : kOutputNames)
        if (const char* v = terminfoString(name)) s.strings.emplace(name, v);
    for (const auto& [name, key] : kKeyNames)
        if (const char* v = terminfoString(name)) s.strings.emplace(name, v);
    s.colours = tigetnum("colors");
    del_curterm(cur_term);
    if (!s.get("cup")) {
        // A terminal that cannot place its cursor ("dumb") cannot show the
        // screen: whatever the terminal really is, xterm's sequences are
        // its best chance; colours only where they were described.
        TerminalDescription x = xtermSource();
        x.colourWanted = s.colours >= 8;
        return build(x);
    }
    return build(s);
}

const std::string& TerminalCaps::move(int row, int col) const {
    return moves_[static_cast<size_t>(row * Screen::kCols + col)];
}

const std::string& TerminalCaps::cursorStyle(CursorShape shape) const {
    return cursorStyles_[static_cast<size_t>(shape)];
}

}  // namespace xb
