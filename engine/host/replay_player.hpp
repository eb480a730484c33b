// Plays a replay file back (replay_file.hpp): at the point where a host hands a frame's time step
// and device input to the World, it puts the recorded ones in their place, and after each frame
// it compares the state with the recording's check of that frame. A state that differs stops the
// replay there; at the end the last state and the report are compared with the recording's end.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/host/replay_file.hpp"

namespace sb {

class World;

class ReplayPlayer {
  public:
    explicit ReplayPlayer(ReplayFile file);

    const ReplayFile& file() const { return file_; }
    // The next recorded frame in place of the host's; false when the recording has no more frames
    // or the replay has gone its own way.
    bool nextFrame(double& seconds, InputEvents& input);
    // After each frame: the recording's check of this frame, if it has one.
    void afterFrame(const World& world);

    uint64_t framesPlayed() const { return played_; }
    bool diverged() const { return !divergence_.empty(); }
    const std::string& divergence() const { return divergence_; }

    struct Verdict {
        bool same = false;  // the play came out as recorded, as far as the recording goes
        std::string text;   // what to tell the person who replays it
    };
    // After the run: the last state and the report against the recording's end.
    Verdict verdict(const World& world, const nlohmann::json& report) const;

  private:
    // The first difference between a state and the recording's, or empty.
    static std::string difference(const ReplayCheckpoint& here, const ReplayCheckpoint& recorded);

    ReplayFile file_;
    uint64_t played_ = 0;
    size_t nextCheck_ = 0;
    uint64_t lastMatched_ = 0;  // the last frame whose check matched (0: none yet)
    std::string divergence_;
};

}  // namespace sb
