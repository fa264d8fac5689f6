/*
 * Keys are served first from the stuffed deque and only then from the back end, and take() is the
 * one path that records lastKey_, so inkey, poll and waitKey differ only in the timeout they hand
 * it. nextKey() peeks by parking one back-end key in the deque, where the next take() finds it.
 * Key handlers live in a map; dispatch() looks one up and calls it.
 */
#include "runtime/keyboard.h"

#include <algorithm>
#include <cmath>

#include "runtime/console_backend.h"

namespace xb {

Keyboard::Keyboard(ConsoleBackend& backend, std::function<void()> beforeWait)
    : backend_(backend), beforeWait_(std::move(beforeWait)) {}

int Keyboard::take(std::chrono::milliseconds timeout) {
    if (!buffer_.empty()) {
        lastKey_ = buffer_.front();
        buffer_.pop_front();
        return lastKey_;
    }
    // A zero timeout is a poll that cannot block, so the screen is not refreshed for it; a stuffed
    // key has already returned above without the hook.
    if (timeout != std::chrono::milliseconds::zero() && beforeWait_) beforeWait_();
    std::optional<int> key = backend_.readKey(timeout);
    if (!key) return 0;
    lastKey_ = *key;
    return lastKey_;
}

int Keyboard::inkey(double seconds) {
    if (!(seconds > 0)) return waitKey();  // 0 (and nonsense) wait without end
    constexpr double kLongest = 24.0 * 3600.0;  // far beyond any real wait; keeps the maths finite
    // Clamping before the multiply keeps huge values finite for llround. 0.0004 s rounds to 0 ms,
    // which take() would treat as a poll, so it is raised to 1 ms below to stay a real wait.
    auto ms = std::chrono::milliseconds(std::llround(std::min(seconds, kLongest) * 1000.0));
    if (ms.count() == 0) ms = std::chrono::milliseconds(1);
    return take(ms);
}

int Keyboard::poll() { return take(std::chrono::milliseconds::zero()); }

int Keyboard::waitKey() {
    for (;;) {
        int key = take(ConsoleBackend::kForever);
        // A read with no time limit can still come back with nothing; that 0 is not passed on, the
        // loop asks again.
        if (key != 0) return key;
    }
}

int Keyboard::nextKey() {
    if (buffer_.empty()) {
        std::optional<int> key = backend_.readKey(std::chrono::milliseconds::zero());
        if (!key) return 0;
        // The peeked key waits at the front of the deque, so the next take() returns it; stuff()
        // and clearTypeahead() drop it with the stuffed keys.
        buffer_.push_back(*key);
    }
    return buffer_.front();
}

void Keyboard::stuff(std::string_view text) {
    buffer_.clear();
    for (char c : text) buffer_.push_back(static_cast<unsigned char>(c));
}

void Keyboard::pushKey(int key) { buffer_.push_back(key); }

KeyHandler Keyboard::bind(int key, KeyHandler handler) {
    KeyHandler previous = this->handler(key);
    if (handler)
        bindings_[key] = std::move(handler);
    else
        bindings_.erase(key);
    return previous;
}

KeyHandler Keyboard::handler(int key) const {
    auto it = bindings_.find(key);
    return it == bindings_.end() ? KeyHandler{} : it->second;
}

bool Keyboard::dispatch(int key, std::string_view readVar) {
    // handler() returns a copy, so `h` stays callable even if it unbinds or rebinds its own key
    // while it runs.
    KeyHandler h = handler(key);
    if (!h) return false;
    h(readVar);
    return true;
}

}  // namespace xb
