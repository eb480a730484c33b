// Writes a run into a replay file as it goes (replay_file.hpp): the header before the first frame,
// each frame's time step and device input as the frame starts, the state once a second, and the
// run's end. Each line is flushed as it is written, so a program that dies leaves a file that
// replays up to the frame it died in. In a window it also keeps the lines in memory, so the player
// can save the play so far at any moment (F9).
#pragma once

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/host/replay_file.hpp"

namespace sb {

class World;

class ReplayRecorder {
  public:
    explicit ReplayRecorder(ReplayHeader header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Writes the recording to `file` from now on (the header at once); false, with the reason in
    // `error`, when it cannot be written.
    bool writeTo(const std::filesystem::path& file, std::string& error);
    // Keeps the lines in memory as well, for saveCopy.
    void keepForSaving();

    // The frame about to run: its time step and the host's input.
    void beforeFrame(double seconds, const InputEvents& input);
    // After the frame: the state, once a further whole second of real time has passed.
    void afterFrame(const World& world);
    // The run is over: its last state and its report end the file.
    void finish(const World& world, const nlohmann::json& report);

    // The play up to the last frame that ran, ended with the state now, into a file of its own.
    bool saveCopy(const std::filesystem::path& file, const World& world, std::string& error) const;

    uint64_t frames() const { return frames_; }

  private:
    void write(const std::string& line);

    ReplayHeader header_;
    std::FILE* file_ = nullptr;
    std::string fileName_;
    bool keep_ = false;
    std::string kept_;
    size_t keptWhole_ = 0;  // the kept lines up to the last frame that ran
    uint64_t frames_ = 0;
    glm::ivec2 screen_{0};
    double lastWholeSecond_ = 0.0;
    bool finished_ = false;
};

// The state of the world as a replay checks it.
ReplayCheckpoint replayCheckpoint(const World& world, uint64_t frame);

}  // namespace sb
