#include "engine/host/host.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/host/input_events.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"

namespace sb {

bool stepFrame(World& world, double seconds, const RunLimits& limits, RunResult& result) {
    if (limits.maxFrames != 0 && result.frames >= limits.maxFrames) return false;
    if (limits.frameInput) {
        InputEvents none;  // these hosts collect no device input of their own
        if (!limits.frameInput(seconds, none)) return false;
    }
    world.frame(seconds);
    return finishFrame(world, limits, result) == FrameEnd::GoOn;
}

FrameEnd finishFrame(World& world, const RunLimits& limits, RunResult& result) {
    ++result.frames;
    if (limits.perFrame) limits.perFrame(result.frames);
    if (endOnQuit(world, result)) return FrameEnd::Quit;
    if (limits.finished && limits.finished()) {
        result.finished = true;
        return FrameEnd::Finished;
    }
    return FrameEnd::GoOn;
}

bool endOnQuit(World& world, RunResult& result) {
    const Platform* platform = world.findSystem<Platform>();
    if (!platform || !platform->quitRequested()) return false;
    result.quit = true;
    // The store writes at the end of each frame; a write the disk refused there gets its last try.
    if (PrefStore* prefs = world.findSystem<PrefStore>(); prefs && !prefs->flush())
        Log::error("HOST", "the game quit, and its stored preferences could not be written");
    return true;
}

}  // namespace sb
