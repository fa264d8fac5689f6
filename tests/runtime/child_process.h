#pragma once
// A forked child for multi-process tests, with a pipe each way so the two
// sides can wait for each other. Every wait has a bound, so a broken test
// fails instead of hanging.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace xbtest {

class ChildProcess {
public:
    // Runs body(child) in a new process; the child exits with body's result.
    explicit ChildProcess(const std::function<int(ChildProcess&)>& body) {
        if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            inChild_ = true;
            int rc = 99;
            try {
                rc = body(*this);
            } catch (...) {
                rc = 98;
            }
            ::_exit(rc);
        }
    }
    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        for (int fd : {toChild_[0], toChild_[1], toParent_[0], toParent_[1]}) ::close(fd);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // One byte to the other side.
    void signal(char c = 1) {
        [[maybe_unused]] auto n = ::write(inChild_ ? toParent_[1] : toChild_[1], &c, 1);
    }
    // Waits up to `seconds` for a byte from the other side.
    bool await(int seconds = 20) { return receive(seconds) != 0; }
    // The byte the other side sent, or 0 when none came within `seconds`.
    char receive(int seconds = 20) {
        pollfd p{inChild_ ? toChild_[0] : toParent_[0], POLLIN, 0};
        if (::poll(&p, 1, seconds * 1000) != 1) return 0;
        char c = 0;
        return ::read(p.fd, &c, 1) == 1 ? c : 0;
    }
    // Exit code of the child, or -1 when it did not end within `seconds`.
    int wait(int seconds = 60) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                reaped_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }

    // Ends the child at once, as a power cut would, and reaps it.
    void kill() {
        if (pid_ <= 0 || reaped_) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
    }

private:
    pid_t pid_ = -1;
    bool inChild_ = false;
    bool reaped_ = false;
    int toChild_[2] = {-1, -1};
    int toParent_[2] = {-1, -1};
};

}  // namespace xbtest
