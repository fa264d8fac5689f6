/*
 * Builds a Console around one back end and forwards showing the screen, the bell and the terminal
 * hand-over to it. The keyboard gets the back end and a callback that refreshes the screen.
 */
#include "runtime/console.h"

#include <stdexcept>

namespace xb {
namespace {

ConsoleBackend& required(const std::unique_ptr<ConsoleBackend>& backend) {
    if (!backend) throw std::invalid_argument("a Console needs a back end");
    return *backend;
}

}  // namespace

// backend_ is declared before keyboard_, so required() sees the pointer that was just moved in.
Console::Console(std::unique_ptr<ConsoleBackend> backend)
    : backend_(std::move(backend)), keyboard_(required(backend_), [this] { refresh(); }) {
    // A display without colours shows every attribute in monochrome.
    screen_.setMonochrome(!backend_->hasColour());
}

void Console::refresh() { backend_->present(screen_); }

void Console::bell() {
    for (char c : bell_) {
        if (c == '\a')
            backend_->bell();
        else
            screen_.writeAtCursor(std::string_view(&c, 1));
    }
}

void Console::suspend() {
    refresh();
    backend_->suspend();
}

void Console::resume() {
    backend_->resume();
    refresh();
}

}  // namespace xb
