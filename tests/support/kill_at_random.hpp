// Kills a writing child process at a random moment: the child reports each step it finished as an
// int through a pipe; the parent reads a random number of reports, spins a random while and sends
// SIGKILL, then drains the reports written before the kill arrived.
#pragma once

#include <functional>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sb::test {

struct KilledWriter {
    bool started = false;  // the pipe, the fork and the first reports all worked
    int lastReported = 0;
    int status = 0;
    bool killed() const { return WIFSIGNALED(status); }
};

// `write(reportFd)` runs in the child and must never return.
inline KilledWriter killAtRandom(const std::function<void(int)>& write, std::mt19937& random, int maxReports,
                                 unsigned maxSpins, int lastReported) {
    KilledWriter result;
    result.lastReported = lastReported;
    int fds[2];
    if (::pipe(fds) != 0) return result;
    const pid_t child = ::fork();
    if (child < 0) return result;
    if (child == 0) {
        ::close(fds[0]);
        write(fds[1]);
        ::_exit(4);
    }
    ::close(fds[1]);
    const int reportsBeforeKill = std::uniform_int_distribution<int>(1, maxReports)(random);
    int step = 0;
    bool readAll = true;
    for (int r = 0; r < reportsBeforeKill && readAll; ++r) {
        readAll = ::read(fds[0], &step, sizeof step) == static_cast<ssize_t>(sizeof step);
        if (readAll) result.lastReported = step;
    }
    volatile unsigned spin = 0;
    const unsigned spins = std::uniform_int_distribution<unsigned>(0, maxSpins)(random);
    for (unsigned s = 0; s < spins; ++s) spin = spin + 1;
    ::kill(child, SIGKILL);
    while (::read(fds[0], &step, sizeof step) == static_cast<ssize_t>(sizeof step))
        result.lastReported = step;
    ::close(fds[0]);
    result.started = readAll && ::waitpid(child, &result.status, 0) == child;
    return result;
}

}  // namespace sb::test
