#include "engine/host/host.hpp"

#include "engine/core/world.hpp"

namespace sb {

bool stepFrame(World& world, double seconds, const RunLimits& limits, RunResult& result) {
    if (limits.maxFrames != 0 && result.frames >= limits.maxFrames) return false;
    world.frame(seconds);
    ++result.frames;
    if (limits.perFrame) limits.perFrame(result.frames);
    if (limits.finished && limits.finished()) {
        result.finished = true;
        return false;
    }
    return true;
}

}  // namespace sb
