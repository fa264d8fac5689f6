#pragma once
// xb::Keyboard: key codes, waiting for keys, stuffing, key handlers.
//
// Key codes are those of the xBase INKEY(): a printable key gives its CP850
// byte (32-255), the control keys give the codes below, which coincide with
// the Ctrl-letters (Ctrl-A = 1 ... Ctrl-Z = 26), so Home and Ctrl-A are the
// same key to the program. F1 is 28, F2..F10 are -1..-9; with Shift, Ctrl
// or Alt they are -10..-19, -20..-29 and -30..-39.
//
// Keys come, in this order, from the stuffed buffer (KEYBOARD) and then from
// the back end. A wait shows the screen first (the Console's refresh hook).
//
// Key handlers (SETKEY) are bound to key codes. The keyboard only stores
// them; whoever reads keys on behalf of the operator (the GET/READ editor,
// the menus) asks dispatch() whether the key has a handler and lets it run.
// A handler gets the name of the variable being read (READVAR; "" outside a
// read). It may bind and unbind keys, even its own key, while it runs.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace xb {

class ConsoleBackend;

namespace key {
constexpr int kHome = 1;
constexpr int kPgDn = 3;
constexpr int kRight = 4;
constexpr int kUp = 5;
constexpr int kEnd = 6;
constexpr int kDel = 7;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kCtrlEnter = 10;
constexpr int kEnter = 13;
constexpr int kPgUp = 18;
constexpr int kLeft = 19;
constexpr int kIns = 22;
constexpr int kDown = 24;
constexpr int kCtrlY = 25;
constexpr int kEsc = 27;
constexpr int kF1 = 28;
constexpr int kF2 = -1;
constexpr int kF3 = -2;
constexpr int kF4 = -3;
constexpr int kF5 = -4;
constexpr int kF6 = -5;
constexpr int kF7 = -6;
constexpr int kF8 = -7;
constexpr int kF9 = -8;
constexpr int kF10 = -9;
constexpr int kShiftTab = 271;
// A character typed that code page 850 has no byte for (the euro sign):
// still a key, so that an entry field can refuse it with the bell.
constexpr int kNoCharacter = 1024;
constexpr int kCtrlLeft = 26;    // Ctrl-Z
constexpr int kCtrlRight = 2;    // Ctrl-B
constexpr int kCtrlHome = 29;
constexpr int kCtrlEnd = 23;     // Ctrl-W
constexpr int kCtrlPgUp = 31;
constexpr int kCtrlPgDn = 30;
// Ctrl-<letter>: ctrl('A') == 1.
constexpr int ctrl(char letter) { return (letter & 0x1F); }
// Function key n (1..10), and with Shift, Ctrl or Alt held.
constexpr int fn(int n) { return n == 1 ? kF1 : 1 - n; }
constexpr int shiftFn(int n) { return -9 - n; }  // Shift-F1 = -10
constexpr int ctrlFn(int n) { return -19 - n; }  // Ctrl-F1 = -20
constexpr int altFn(int n) { return -29 - n; }   // Alt-F1 = -30
}  // namespace key

// The same codes under the names the xBase sources use.
constexpr int K_HOME = key::kHome, K_PGDN = key::kPgDn, K_RIGHT = key::kRight, K_UP = key::kUp,
              K_END = key::kEnd, K_DEL = key::kDel, K_BS = key::kBackspace, K_TAB = key::kTab,
              K_ENTER = key::kEnter, K_PGUP = key::kPgUp, K_LEFT = key::kLeft,
              K_INS = key::kIns, K_DOWN = key::kDown, K_ESC = key::kEsc, K_F1 = key::kF1,
              K_F2 = key::kF2, K_F3 = key::kF3, K_F4 = key::kF4, K_F5 = key::kF5,
              K_F6 = key::kF6, K_F7 = key::kF7, K_F8 = key::kF8, K_F9 = key::kF9,
              K_F10 = key::kF10, K_CTRL_Y = key::kCtrlY, K_SH_TAB = key::kShiftTab;

// A key handler: called with the name of the variable being read.
using KeyHandler = std::function<void(std::string_view readVar)>;
// A snapshot of all bindings (to restore them after a read).
using KeyBindings = std::map<int, KeyHandler>;

class Keyboard {
public:
    // `beforeWait` is called before any wait that may block (the Console
    // shows its screen there); it may be empty.
    explicit Keyboard(ConsoleBackend& backend, std::function<void()> beforeWait = {});

    // --- reading keys --------------------------------------------------
    // INKEY(seconds): 0 waits without end, a positive value waits at most
    // that long (0.5 s steps are usual). Returns 0 when the time ran out.
    int inkey(double seconds);
    // INKEY(): no wait at all; 0 when no key is ready.
    int poll();
    // Waits without end for a key.
    int waitKey();
    // NEXTKEY(): the key that the next read will give, without taking it;
    // 0 when none is ready (does not wait).
    int nextKey();
    // LASTKEY(): the last key taken by inkey/poll/waitKey (0 at first).
    int lastKey() const { return lastKey_; }
    // Lets the editor record a key it took by other means as the last key.
    void setLastKey(int key) { lastKey_ = key; }

    // --- stuffing ------------------------------------------------------
    // KEYBOARD: forgets keys stuffed earlier and not yet read (and a key
    // that nextKey() looked at), then queues the CP850 bytes of `text`
    // (each byte a key) ahead of the back end's keys.
    void stuff(std::string_view text);
    // Queues one key code after the keys already stuffed.
    void pushKey(int key);
    // CLEAR TYPEAHEAD: forgets stuffed keys not yet read. Keys the back end
    // holds are left alone: the headless script is what the operator types
    // later, not typeahead.
    void clearTypeahead() { buffer_.clear(); }
    bool hasStuffedKeys() const { return !buffer_.empty(); }

    // --- key handlers (SETKEY) ------------------------------------------
    // Binds (or with an empty handler unbinds) a key; returns the previous
    // handler (empty when none).
    KeyHandler bind(int key, KeyHandler handler);
    void unbind(int key) { bindings_.erase(key); }
    // The handler bound to a key, or an empty function.
    KeyHandler handler(int key) const;
    bool isBound(int key) const { return bindings_.count(key) != 0; }
    KeyBindings saveBindings() const { return bindings_; }
    void restoreBindings(KeyBindings saved) { bindings_ = std::move(saved); }
    // If `key` has a handler, calls it with `readVar` and returns true.
    // The handler runs on a copy, so it may rebind or unbind its own key.
    bool dispatch(int key, std::string_view readVar);

private:
    int take(std::chrono::milliseconds timeout);

    ConsoleBackend& backend_;
    std::function<void()> beforeWait_;
    std::deque<int> buffer_;
    int lastKey_ = 0;
    KeyBindings bindings_;
};

// Restores the key bindings of a Keyboard when it goes out of scope (a read
// binds its keys inside one of these).
class ScopedKeyBindings {
public:
    explicit ScopedKeyBindings(Keyboard& keyboard)
        : keyboard_(keyboard), saved_(keyboard.saveBindings()) {}
    ~ScopedKeyBindings() { keyboard_.restoreBindings(std::move(saved_)); }
    ScopedKeyBindings(const ScopedKeyBindings&) = delete;
    ScopedKeyBindings& operator=(const ScopedKeyBindings&) = delete;

private:
    Keyboard& keyboard_;
    KeyBindings saved_;
};

}  // namespace xb
