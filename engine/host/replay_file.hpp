// A replay file (.sbr): everything a run took from outside the program, so a replay can give the
// same play back frame for frame. JSON lines, one record a line:
//   {"streetbrawl_replay": 1, "build": ..., "seed": ..., "content": ..., "store": {...},
//    "screen": [W, H], "host": "window"|"headless", "date": "YYYY-MM-DD", "network": bool,
//    "run": {...}}                                  the header
//   {"frame": N, "dt": S, ...input}                one frame: its time step and the host's device input
//   {"check": N, "t": T, "game_t": G, "hash": H}   the state after frame N, about once a second
//   {"end": N, "t": T, "game_t": G, "hash": H, "report": {...}}   the state and report the run ended with
// A frame's input fields are present only when the frame has them: "screen" (the framebuffer size,
// when it changed), "pointers" ([{"id", "phase": down|move|up|cancel, "at": [x, y]}], window pixels
// with y down), "keys" ([{"key": NAME, "down": bool, "repeat": bool}], names of the controls file),
// "pad_buttons" ([{"pad", "button": NAME, "down": bool}]), "pads" ([{"pad", "left": [x, y],
// "right": [x, y], "triggers": [l, r]}]) and "focus_lost": true. Each line is written whole when its
// frame starts, so a program that dies leaves every frame up to the one it died in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/input_events.hpp"
#include "engine/prefs/pref_value.hpp"

namespace sb {

inline constexpr int kReplayFormatVersion = 1;

struct ReplayHeader {
    int version = kReplayFormatVersion;
    std::string build;     // the program that recorded it (buildId())
    uint64_t seed = 1;     // the one random engine's seed
    std::string content;   // contentHash() of the content folder
    PrefMap store;         // the store's values before the first frame
    glm::ivec2 screen{0};  // the interface's screen in pixels before the first frame
    std::string host;      // "window" or "headless": who delivered the input
    std::string date;      // today's UTC date when the run started, "YYYY-MM-DD"
    bool network = false;  // whether the network could be reached when the run started
    nlohmann::json run;    // what the program was asked to run (the application's own record)
};

// A whole-second state of the run, or its last one.
struct ReplayCheckpoint {
    uint64_t frame = 0;
    double realTime = 0.0;
    double gameTime = 0.0;
    uint64_t hash = 0;  // World::stateHash()
};

struct ReplayFrame {
    double seconds = 0.0;
    InputEvents input;  // screenSize as the host delivered it (zero: none)
};

struct ReplayEnd {
    ReplayCheckpoint state;
    nlohmann::json report;  // null when the play was saved while it ran (F9)
};

struct ReplayFile {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;            // frame N is frames[N - 1]
    std::vector<ReplayCheckpoint> checkpoints;  // in frame order
    std::optional<ReplayEnd> end;               // none when the recording stopped without ending
    bool cutOff = false;                        // the last line was not whole
};

// Lines of the format, without their newline.
std::string replayHeaderLine(const ReplayHeader& header);
// `screenBefore` is the screen size of the frame before (zero before the first); it is updated.
std::string replayFrameLine(uint64_t frame, const ReplayFrame& data, glm::ivec2& screenBefore);
std::string replayCheckpointLine(const ReplayCheckpoint& checkpoint);
std::string replayEndLine(const ReplayEnd& end);

// Reads a replay file. A last line that is not whole (the program died while writing it) is left
// out and marks the file cut off; any other bad line fails the read with the file, the line and
// what was expected in `error`.
std::optional<ReplayFile> readReplayFile(const std::filesystem::path& file, std::string& error);

// The fields of two reports that differ ("/kills: 7 here, 6 recorded"), leaving out wall_seconds;
// empty when they agree.
std::vector<std::string> reportDifferences(const nlohmann::json& replayed, const nlohmann::json& recorded);

}  // namespace sb
