/*
 * Steps the world in a plain loop until the frame limit is reached or the finished predicate
 * returns true, and measures the real time taken.
 */
#include "engine/host/headless_host.hpp"

#include <chrono>

#include "engine/core/world.hpp"

namespace sb {

RunResult HeadlessHost::run(World& world, const RunLimits& limits) {
    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    while (limits.maxFrames == 0 || result.frames < limits.maxFrames) {
        world.frame(frameSeconds_);
        ++result.frames;
        // Runs before finished is asked, so what it does can end the run on this same frame.
        if (limits.perFrame) limits.perFrame(result.frames);
        if (limits.finished && limits.finished()) {
            result.finished = true;
            break;
        }
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace sb
