// The command line: what to run (scene or level, headless or in a window), for how long, with which
// seed, which bot plays, and where the report and trace go. Bad arguments give a usage message and
// exit code 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/service_arguments.hpp"

namespace sb::app {

struct Options {
    bool headless = false;
    bool help = false;
    bool hasWindowHostQuery = false;  // --has-window-host: exit 0 when a window host is built in
    std::string scene;                // empty: the start-up scene of content/settings/startup.json
    uint64_t frames = 0;              // 0: the default for the run
    uint64_t seed = 1;
    std::optional<std::string> report;  // a file, or "-" for standard output
    std::optional<std::string> trace;
    std::optional<std::string> screenshot;  // a PNG of the last frame (window host)
    std::optional<std::string> input;       // a script of taps, holds, drags, keys and waits
    std::string contentDir;                 // empty: the project's content folder
    int level = 0;                          // --level N: play level N (0: no level, run the scene)
    std::string bot;                        // --bot NAME: who plays the level ("brawler", "idle")
    int levels = 0;                         // --levels K: without --level, the levels a bot plays (0: one)
    bool restartAfterResults = false;       // --then restart: the bot restarts from the results screen
    ServiceArguments services;              // preference file and values, settings, ads and build options
    // Recording and replay: --record FILE writes the run into a replay file; --replay FILE plays one
    // back (headless, or in a window with --replay-window) with only --report, --trace and --content
    // beside it.
    std::optional<std::string> record;
    std::optional<std::string> replay;
    bool replayWindow = false;
    // The arguments that say what runs (all but --headless, --content, --report, --trace,
    // --screenshot and the recording's own): what a replay file keeps to run it again.
    std::vector<std::string> runArguments;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments were understood
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace sb::app
