/*
 * Starts a private Xvfb server as a child process, points DISPLAY at it, and undoes both on
 * destruction. The constructor tries display numbers in turn and sets DISPLAY only once the
 * server's socket exists, so windows opened afterwards can connect. On failure pid_ stays negative
 * and error_ holds the reason. The object must outlive the windows on its display.
 */
#include "tests/render/xvfb_display.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace sb::test {

namespace {

std::string socketOf(int n) {
    std::string path = "/tmp/.X11-unix/X";
    path.append(std::to_string(n));
    return path;
}

// Only a hint, since another program may take the number before the server does; Xvfb then exits
// and the loop moves on.
bool displayTaken(int n) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string lock = "/tmp/.X";
    lock.append(std::to_string(n)).append("-lock");
    return fs::exists(lock, ec) || fs::exists(socketOf(n), ec);
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
    if (const char* d = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = d;
    }
    // Start from a number derived from the process id, so parallel test programs rarely collide.
    const int first = 100 + static_cast<int>(getpid() % 400);
    for (int attempt = 0; attempt < 40 && pid_ < 0; ++attempt) {
        // Wraps within 100 to 499: process id 12399 starts at 499 and tries 100 next.
        const int n = 100 + (first - 100 + attempt) % 400;
        if (displayTaken(n)) continue;
        std::string display = ":";
        display.append(std::to_string(n));
        const pid_t child = fork();
        if (child == 0) {
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            // Reached only if execlp fails. _exit skips the exit handlers copied from the parent,
            // and 127 is the code checked below.
            _exit(127);
        }
        if (child < 0) {
            error_ = "cannot start Xvfb (fork failed)";
            return;
        }
        // The server is ready once its socket exists; it exits at once when the number was taken.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool ready = false, exited = false;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // This also reaps the child, so it must not be signalled or waited for again.
            if (waitpid(child, &status, WNOHANG) == child) {
                exited = true;
                if (WIFEXITED(status) && WEXITSTATUS(status) == 127) error_ = "Xvfb is not installed";
                break;
            }
            if (std::filesystem::exists(socketOf(n))) {
                ready = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (ready) {
            pid_ = child;
            name_ = display;
            setenv("DISPLAY", display.c_str(), 1);
            return;
        }
        // The deadline passed with the server still running.
        if (!exited) {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
        if (error_ == "Xvfb is not installed") return;
    }
    if (error_.empty()) error_ = "no free X display number for Xvfb";
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (hadDisplay_)
        setenv("DISPLAY", previousDisplay_.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace sb::test
