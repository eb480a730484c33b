#include "engine/host/headless_host.hpp"

#include <chrono>

namespace sb {

RunResult HeadlessHost::run(World& world, const RunLimits& limits) {
    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    while (stepFrame(world, frameSeconds_, limits, result)) {
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace sb
