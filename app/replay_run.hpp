// The program's side of recording and replay (the file and its player are the engine's,
// engine/host/replay_*.hpp): what a recording keeps of the run besides its frames (the command
// line that shaped it and the input script it played), and how a replay turns that back into the
// same run (the recorded options, store, date and input path), checked against this build and
// content before it starts.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/host/replay_file.hpp"
#include "engine/host/replay_player.hpp"

#include "app/command_line.hpp"

namespace sb {
class World;
}

namespace sb::app {

// The header of a recording of this run, taken after the store has its first values and before
// the first frame: `inWindow` when a window delivers the input, `screen` the interface's screen.
// Nothing, with the reason, when the content folder or the input script cannot be read.
std::optional<ReplayHeader> recordingHeader(World& world, const Options& options, bool inWindow,
                                            glm::ivec2 screen, std::string& error);

struct Replay {
    std::unique_ptr<ReplayPlayer> player;
    Options options;               // the recorded run's, with the replay's report, trace and content
    bool inputFromWindow = false;  // a window delivered the recorded input (every frame, to the interface)
};

// Reads the replay file `replayOptions.replay` and makes the run it recorded, its input script
// written into `scratch`; nothing, with the reason, when the file cannot be played.
std::optional<Replay> prepareReplay(const Options& replayOptions, const std::filesystem::path& scratch,
                                    std::string& error);

// Before the first frame of a replay: false, with the reason, when the content is not the one it
// was recorded on; `warning` says so when the build is another. Then the store gets the recording's
// first values, the calendar its day and the network what it was.
bool beginReplay(World& world, const ReplayHeader& header, std::string& error, std::string& warning);

// Where the F9 key saves the play so far: beside the store, named by the time of day in UTC
// ("replay-20270101-071500.sbr").
std::filesystem::path savedReplayFile();

}  // namespace sb::app
