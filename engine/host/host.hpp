// A host drives the World's frames: the headless host with a virtual clock, the desktop host with a
// window (and later the web host). Game code never knows which one runs it.
#pragma once

#include <cstdint>
#include <functional>

namespace sb {

class World;
struct InputEvents;

struct RunLimits {
    uint64_t maxFrames = 0;                  // 0: no limit
    std::function<bool()> finished;          // checked after every frame; true ends the run
    std::function<void(uint64_t)> perFrame;  // called after every frame (bots, screenshots)
    // Called at the one point where a host hands a frame's time step and its device input to the
    // World, just before the frame: a recording writes them down, a replay puts the recorded ones in
    // their place. False ends the run there (a replay with no frames left).
    std::function<bool(double& seconds, InputEvents& input)> frameInput;
};

struct RunResult {
    uint64_t frames = 0;
    double wallSeconds = 0.0;
    bool finished = false;  // the finished predicate ended the run (not the frame limit)
    bool quit = false;      // the game asked to end (Platform::quit)
};

class Host {
  public:
    virtual ~Host() = default;
    virtual RunResult run(World& world, const RunLimits& limits) = 0;
};

// One frame of `seconds` under the limits, counted in `result`: nothing once the frame limit is
// reached, else the World's frame, then the per-frame call, the game's quit and the finished check.
// False when the run is over. Hosts whose platform drives the frames (the browser) call it once per
// callback.
bool stepFrame(World& world, double seconds, const RunLimits& limits, RunResult& result);

// What comes after the World's frame in every host, in this order: the frame counted, the per-frame
// call, the game's quit, the finished check. A host that does more between frames (the desktop draws
// first and swaps after) calls it itself.
enum class FrameEnd { GoOn, Quit, Finished };
FrameEnd finishFrame(World& world, const RunLimits& limits, RunResult& result);

// After a frame: whether the game asked to end (Platform::quit). Then the run ends after this frame,
// with the preference store's last writes on disk, and `result.quit` is set; finishFrame asks it.
bool endOnQuit(World& world, RunResult& result);

}  // namespace sb
