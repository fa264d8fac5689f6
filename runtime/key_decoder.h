#pragma once
// Turns the bytes a UTF-8 terminal sends into xBase key codes.
//
// Recognised input:
//   ESC [ A/B/C/D, ESC O A/B/C/D          arrows (also with modifiers,
//                                         ESC [ 1 ; 5 C = Ctrl-Right;
//                                         Shift/Ctrl/Alt F-keys likewise)
//   ESC [ H / ESC [ F, ESC O H / ESC O F  Home / End
//   ESC [ n ~                             1/7 Home, 2 Ins, 3 Del, 4/8 End,
//                                         5 PgUp, 6 PgDn, 11-15/17-21 F1-F10
//   ESC O P/Q/R/S, ESC [ [ A..E           F1-F4, F1-F5 (Linux console)
//   ESC [ Z                               Shift-Tab
//   ESC O p..y, ESC O j k l m n o X, ESC O M  the keypad in application
//                                         mode: 0-9, * + , - . / =, Enter
//   CR or LF -> Enter, DEL (127) or BS -> Backspace, TAB, other control
//   bytes -> their code (Ctrl-letters), a lone ESC -> Esc; NUL (Ctrl-@)
//   gives nothing, as 0 means "no key"
//   ESC + another key at once (Alt + key) -> nothing: a chord is ignored
//   UTF-8 characters -> their CP850 byte (key::kNoCharacter when CP850
//                       has none)
// An unknown escape sequence is swallowed whole and gives no key.
//
// Before these, the sequences of the terminal's own description are
// recognised (see TerminalCaps::keys()): they decide where a terminal
// differs from the sequences above.
//
// The decoder is fed bytes as they arrive; a lone ESC (or a sequence cut
// short) is only decided when the caller says no more bytes came within the
// short delay (flush()).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xb {

// A byte sequence a terminal sends for a key, and that key's code.
struct KeySequence {
    std::string bytes;
    int key;
};

class KeyDecoder {
public:
    // The built-in sequences only.
    KeyDecoder() = default;
    // The terminal's own sequences first, then the built-in ones.
    explicit KeyDecoder(std::vector<KeySequence> sequences) : sequences_(std::move(sequences)) {}

    void feed(std::string_view bytes) { pending_.append(bytes); }
    // The next complete key, if the bytes so far make one. Bytes that belong
    // to an unknown sequence are dropped.
    std::optional<int> next();
    // Whether bytes are waiting that may still become a key.
    bool hasPartial() const { return !pending_.empty(); }
    // No more bytes came in time: decide what the waiting bytes are (a lone
    // ESC is the Esc key; an incomplete sequence is dropped).
    std::optional<int> flush();

private:
    enum class Match { Key, Incomplete, Unknown };
    // With `moreMayCome` false the bytes are all there will be: a start
    // of one of the terminal's sequences is decided by the built-in ones.
    Match match(int& key, size_t& length, bool moreMayCome) const;
    std::optional<int> take(bool moreMayCome);
    Match matchTerminal(int& key, size_t& length) const;
    Match matchBuiltIn(int& key, size_t& length) const;

    std::vector<KeySequence> sequences_;
    std::string pending_;
};

// Decodes a whole byte string as if each key arrived and then the delay
// passed (for tests and for pasted input); returns the key codes in order.
std::vector<int> decodeKeys(std::string_view bytes);

}  // namespace xb
