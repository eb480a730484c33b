/*
 * Starts Xvfb as a child process and points DISPLAY at it, then undoes both on destruction. The
 * constructor saves the old DISPLAY, forks, and reads the display number from a pipe. pid_, name_
 * and DISPLAY are set once a whole line has arrived; the failure paths leave pid_ at -1 and put
 * the reason in error_.
 */
#include "tests/support/xvfb_display.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sb::test {

XvfbDisplay::XvfbDisplay() {
    if (const char* d = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = d;
    }
    // Xvfb picks a free display number itself and writes it to the pipe once it accepts clients, so
    // test programs running side by side never race for a number.
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "cannot start Xvfb (no pipe)";
        return;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached when exec fails; the parent reads 127 as "not installed". _exit skips the exit
        // handlers inherited from the test program.
        _exit(127);
    }
    // With the parent's write end open, read would not report end of file when Xvfb exits.
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        error_ = "cannot start Xvfb (fork failed)";
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // A read may bring part of the number, so pieces are joined until the newline.
    while (number.find('\n') == std::string::npos) {
        const int ready = poll(&p, 1, 10000);
        if (ready < 0 && errno == EINTR) continue;
        char buffer[16];
        const ssize_t n = ready > 0 ? read(fds[0], buffer, sizeof buffer) : 0;
        if (n <= 0) break;  // timed out, or Xvfb exited
        number.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.empty() || number.find('\n') == std::string::npos) {
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        error_ = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed"
                                                                 : "Xvfb did not start a display";
        return;
    }
    pid_ = child;
    name_ = ":";
    name_.append(number.substr(0, number.find('\n')));
    setenv("DISPLAY", name_.c_str(), 1);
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
