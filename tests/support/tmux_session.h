#pragma once
// A program running in a real pseudo-terminal: a detached tmux session of
// its own, on a private socket, 80 x 25, UTF-8, with the terminal type tmux
// itself gives its panes (screen). Tests type into it and read its screen
// back; every call and every wait is bounded.
//
// The bound of a wait is 10 seconds; on a loaded machine set
// TAVIREN_TMUX_WAIT to more seconds (each tmux command may then take as
// long too).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "runtime/process.h"

namespace xbtest {

// The longest a tmux test waits for the screen to show something:
// TAVIREN_TMUX_WAIT seconds (a whole number, at least 1), else 10 seconds.
inline std::chrono::milliseconds tmuxWaitLimit() {
    static const std::chrono::milliseconds limit = [] {
        const char* setting = std::getenv("TAVIREN_TMUX_WAIT");
        char* end = nullptr;
        const long seconds = setting ? std::strtol(setting, &end, 10) : 0;
        if (!setting || end == setting || *end != '\0' || seconds < 1) return std::chrono::milliseconds(10'000);
        return std::chrono::milliseconds(std::min(seconds, 3600L) * 1000);
    }();
    return limit;
}

class TmuxSession {
public:
    // `socket` is a path in the test's own temporary folder.
    explicit TmuxSession(std::string socket) : socket_(std::move(socket)) {}
    // Never throws: where tmux cannot be run there is no server to end.
    ~TmuxSession() {
        try {
            tmux({"kill-server"});
        } catch (const std::exception&) {
        }
    }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Starts `program` with `args` in `folder` (the current one when empty)
    // in a terminal of `cols` x `rows`; the pane stays after the program ends
    // so its exit status can be read. False when tmux would not start.
    bool start(const std::string& program, const std::vector<std::string>& args = {},
               const std::string& folder = {}, int cols = 80, int rows = 25) const {
        std::vector<std::string> cmd{"new-session", "-d", "-s", kName, "-x", std::to_string(cols),
                                     "-y", std::to_string(rows), "-e", "LANG=C.UTF-8", "-e", "TERM=screen"};
        if (!folder.empty()) cmd.insert(cmd.end(), {"-c", folder});
        cmd.push_back(program);
        cmd.insert(cmd.end(), args.begin(), args.end());
        if (!tmux(cmd).status.ok()) return false;
        tmux({"set-option", "-t", kName, "remain-on-exit", "on"});
        return true;
    }

    // One tmux command.
    xb::CapturedRun tmux(std::vector<std::string> args) const {
        args.insert(args.begin(), {"-u", "-S", socket_, "-f", "/dev/null"});
        return xb::runAndCapture("tmux", args, tmuxWaitLimit());
    }
    std::string screen() const { return tmux({"capture-pane", "-p", "-t", kName}).output; }
    // The screen with the rows that the terminal wrapped joined again.
    std::string joinedScreen() const { return tmux({"capture-pane", "-p", "-J", "-t", kName}).output; }
    // The screen with its colours and attributes as escape sequences.
    std::string screenWithColours() const { return tmux({"capture-pane", "-p", "-e", "-t", kName}).output; }
    void keys(const std::string& named) const { tmux({"send-keys", "-t", kName, named}); }
    void text(const std::string& literal) const { tmux({"send-keys", "-t", kName, "-l", "--", literal}); }
    // Types a key script as the headless console takes it: plain text, with
    // {Enter}, {Esc}, {PgDn}, {PgUp}, {Up}, {Down} and {End} for those keys.
    void type(const std::string& script) const {
        static const std::map<std::string, std::string> named = {
            {"Enter", "Enter"}, {"Esc", "Escape"}, {"PgDn", "NPage"}, {"PgUp", "PPage"}, {"Up", "Up"}, {"Down", "Down"},
            {"End", "End"}};
        std::string literal;
        for (size_t i = 0; i < script.size(); ++i) {
            const size_t end = script[i] == '{' ? script.find('}', i) : std::string::npos;
            if (end == std::string::npos) {
                literal += script[i];
                continue;
            }
            if (!literal.empty()) text(literal);
            literal.clear();
            keys(named.at(script.substr(i + 1, end - i - 1)));
            i = end;
        }
        if (!literal.empty()) text(literal);
    }
    // The program's process.
    int pid() const { return std::stoi(format("#{pane_pid}")); }
    // Closes the terminal under the program, as closing its window would
    // (the program gets SIGHUP).
    void closeTerminal() const { tmux({"kill-session", "-t", kName}); }

    std::string format(const std::string& f) const {
        std::string out = tmux({"display-message", "-p", "-t", kName, f}).output;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    // Waits (at most `limit`) until `done` holds.
    template <class Pred>
    bool waitFor(Pred done, std::chrono::milliseconds limit = tmuxWaitLimit()) const {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }
    bool screenHas(const std::string& text) const {
        return waitFor([&] { return screen().find(text) != std::string::npos; });
    }
    // The program ended, and not with a failure. tmux sometimes never learns
    // the exit status of a pane that closed its terminal first; then only
    // the end is checked.
    bool endedWell() const {
        if (!waitFor([&] { return format("#{pane_dead}") == "1"; })) return false;
        std::string status = format("#{pane_dead_status}");
        return status.empty() || status == "0";
    }

private:
    static constexpr const char* kName = "t";
    std::string socket_;
};

}  // namespace xbtest
