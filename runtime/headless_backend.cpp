/*
 * Supplies a console with no terminal: parseKeyScript turns script text into key codes, type() and
 * typeKey() queue them, and readKey() hands them out one at a time while a virtual clock stands in
 * for real waiting. present() keeps the last screen, and exhausted() puts that screen in the
 * ScriptExhausted error when the script runs dry. A malformed script throws std::invalid_argument
 * from type(), and so from the constructor.
 */
#include "runtime/headless_backend.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "runtime/cp850.h"
#include "runtime/glyph.h"
#include "runtime/keyboard.h"

namespace xb {
namespace {

struct NamedKey {
    const char* name;
    int code;
};

// Names are compared after lowering, so every entry is lower case; "bs" and "backspace" both give
// Backspace, and "wait" gives the kScriptWait marker rather than a key.
constexpr NamedKey kNamedKeys[] = {
    {"enter", key::kEnter}, {"esc", key::kEsc},       {"up", key::kUp},
    {"down", key::kDown},   {"left", key::kLeft},     {"right", key::kRight},
    {"pgup", key::kPgUp},   {"pgdn", key::kPgDn},     {"home", key::kHome},
    {"end", key::kEnd},     {"ins", key::kIns},       {"del", key::kDel},
    {"bs", key::kBackspace}, {"backspace", key::kBackspace}, {"tab", key::kTab},
    {"shifttab", key::kShiftTab}, {"ctrly", key::kCtrlY}, {"wait", kScriptWait},
};

std::string lower(std::string_view s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Tries the table, then f1..f10, then "ctrl-" plus one letter, then a whole integer (a sign is
// accepted, so {-4} gives -4); "F11" fails its range check, fails the number parse too, and
// throws.
int namedKey(std::string_view name) {
    const std::string n = lower(name);
    for (const NamedKey& k : kNamedKeys)
        if (n == k.name) return k.code;
    if (n.size() >= 2 && n[0] == 'f') {
        int f = 0;
        auto [end, ec] = std::from_chars(n.data() + 1, n.data() + n.size(), f);
        if (ec == std::errc() && end == n.data() + n.size() && f >= 1 && f <= 10) return key::fn(f);
    }
    if (n.size() == 6 && n.compare(0, 5, "ctrl-") == 0 && n[5] >= 'a' && n[5] <= 'z')
        return key::ctrl(n[5]);
    int code = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), code);
    if (ec == std::errc() && end == name.data() + name.size() && !name.empty()) return code;
    throw std::invalid_argument("key script: unknown key {" + std::string(name) + "}");
}

}  // namespace

std::vector<int> parseKeyScript(std::string_view script) {
    std::vector<int> keys;
    size_t i = 0;
    while (i < script.size()) {
        char c = script[i];
        if (c == '{' || c == '}') {
            // A doubled brace gives the brace's own code; a single '{' opens a name running to the
            // next '}', so "{}" gives an empty name, which throws.
            if (i + 1 < script.size() && script[i + 1] == c) {
                keys.push_back(c);
                i += 2;
                continue;
            }
            if (c == '}') throw std::invalid_argument("key script: lone '}' (write }} for the key)");
            size_t close = script.find('}', i + 1);
            if (close == std::string_view::npos)
                throw std::invalid_argument("key script: '{' without '}'");
            keys.push_back(namedKey(script.substr(i + 1, close - i - 1)));
            i = close + 1;
            continue;
        }
        char32_t cp = 0;
        // A cut-off or invalid UTF-8 sequence (0 or -1) rejects the whole script.
        int len = readUtf8(script, i, cp);
        if (len <= 0) throw std::invalid_argument("key script: text is not UTF-8");
        // A character that code page 850 lacks arrives as the terminal gives it.
        const int byte = unicodeToCp850(cp);
        keys.push_back(byte < 0 ? key::kNoCharacter : byte);
        i += static_cast<size_t>(len);
    }
    return keys;
}

HeadlessBackend::HeadlessBackend(std::string_view script, bool colour) : colour_(colour) {
    type(script);
}

void HeadlessBackend::type(std::string_view script) {
    for (int k : parseKeyScript(script)) script_.push_back(k);
}

void HeadlessBackend::typeKey(int key) { script_.push_back(key); }

void HeadlessBackend::present(const Screen& screen) {
    frame_ = screen;
    ++presents_;
}

void HeadlessBackend::exhausted(const char* why) const {
    std::string message = std::string("headless console: ") + why + "; the screen was:\n";
    message += dumpText(frame_);
    throw ScriptExhausted(message);
}

// A negative timeout waits forever and skips every leading {Wait} mark; a timed wait consumes only
// the first mark, adding its timeout to the clock but not to the idle count.
std::optional<int> HeadlessBackend::readKey(std::chrono::milliseconds timeout) {
    const bool forever = timeout < std::chrono::milliseconds::zero();
    while (!script_.empty() && script_.front() == kScriptWait) {
        script_.pop_front();
        if (!forever) {
            elapsed_ += timeout;
            return std::nullopt;
        }
    }
    if (!script_.empty()) {
        int key = script_.front();
        script_.pop_front();
        idle_ = std::chrono::milliseconds::zero();
        return key;
    }
    if (forever) exhausted("the key script ran out while the program waits for a key");
    // A poll costs a millisecond of virtual time, so that even a loop of
    // polls reaches the idle limit.
    const auto step = std::max(timeout, std::chrono::milliseconds(1));
    elapsed_ += step;
    idle_ += step;
    // With a 100 ms timeout and the default 60000 ms limit, the 601st empty poll brings idle_ to
    // 60100 and throws; a delivered key resets the count.
    if (idle_ > idleLimit_)
        exhausted("the key script ran out and the program has waited past the idle limit");
    return std::nullopt;
}

}  // namespace xb
