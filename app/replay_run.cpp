/*
 * Converts between a live run and the header of a replay file. recordingHeader captures what
 * shapes the run besides its frames; prepareReplay parses the recorded arguments back into options
 * before a World exists; beginReplay then applies the stored values, date and network to the World
 * built from them. beginReplay takes the date as already checked by prepareReplay, so they run in
 * that order. Failures come back as an empty result or false, with the reason in the error
 * argument.
 */
#include "app/replay_run.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/content_hash.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/host/build_id.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"

namespace sb::app {
namespace {

// Pads to the fixed form that dateOf reads back: ten characters and a terminator for a four-digit
// year, and snprintf cuts longer text short instead of overrunning the buffer.
std::string dateText(const UtcDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::optional<UtcDate> dateOf(const std::string& text) {
    UtcDate d;
    char tail = 0;
    // The tail exists to make longer text fail: "2027-01-05" converts three items, while
    // "2027-01-05x" fills tail too, gives four and is refused. The widths only cap the digits, so
    // "2027-1-5" passes.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &d.year, &d.month, &d.day, &tail) != 3)
        return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
    return d;
}

// Binary mode keeps the bytes as they are on disk, line ends included. An empty file gives an
// empty string, not nullopt, which is kept for a file that cannot be opened.
std::optional<std::string> readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<ReplayHeader> recordingHeader(World& world, const Options& options, bool inWindow,
                                            glm::ivec2 screen, std::string& error) {
    ReplayHeader header;
    header.build = buildId();
    header.seed = options.seed;
    const auto content = contentHash(world.resources().contentRoot(), error);
    if (!content) return std::nullopt;
    header.content = *content;
    header.store = world.system<PrefStore>().values();
    header.screen = screen;
    header.host = inWindow ? "window" : "headless";
    header.date = dateText(world.system<Platform>().utcDate());
    header.network = world.system<Platform>().networkReachable();
    // Pairs that begin with a string make this initializer a JSON object. The script stays null
    // for a run without one, which prepareReplay tells apart from a script with empty text.
    header.run = {{"args", options.runArguments}, {"input_script", nullptr}};
    if (options.input) {
        // The script goes into the file, so the replay needs nothing but it.
        const auto script = readText(*options.input);
        if (!script) {
            error = "cannot read the input script \"" + *options.input + "\" to keep it in the replay";
            return std::nullopt;
        }
        header.run["input_script"] = *script;
    }
    return header;
}

// Checks the header first and returns at the first failure, then builds the options from the
// recorded ones. The caller must have set replayOptions.replay, which is dereferenced unchecked,
// and scratch must be an existing folder, as the script is written straight into it.
std::optional<Replay> prepareReplay(const Options& replayOptions, const std::filesystem::path& scratch,
                                    std::string& error) {
    auto file = readReplayFile(*replayOptions.replay, error);
    if (!file) return std::nullopt;
    const nlohmann::json& run = file->header.run;
    const std::string where = *replayOptions.replay + ": the header's run";
    if (!run.is_object() || !run.contains("args") || !run["args"].is_array()) {
        error = where + ": expected {\"args\": [the run's arguments], \"input_script\": ...}";
        return std::nullopt;
    }
    std::vector<std::string> args;
    for (const nlohmann::json& a : run["args"]) {
        if (!a.is_string()) {
            error = where + ": /args: expected texts, got " + a.dump();
            return std::nullopt;
        }
        args.push_back(a.get<std::string>());
    }
    ParseResult recorded = parseCommandLine(args);
    if (!recorded.error.empty()) {
        error = where + ": this program does not take its arguments: " + recorded.error;
        return std::nullopt;
    }
    // recordingHeader wrote options.seed into the header, so a mismatch means the arguments no
    // longer parse to the run that was recorded.
    if (recorded.options.seed != file->header.seed) {
        error = where + ": its seed " + std::to_string(recorded.options.seed) + " is not the header's " +
                std::to_string(file->header.seed);
        return std::nullopt;
    }
    // Checked here, where a reason can be given; beginReplay passes on dateOf's result without
    // looking at it.
    if (!dateOf(file->header.date)) {
        error = *replayOptions.replay + ": the header's date \"" + file->header.date +
                "\" is not a YYYY-MM-DD date";
        return std::nullopt;
    }
    if (replayOptions.replayWindow && file->header.host != "window") {
        // A window poses the fighters and sizes the camera as it draws, which a run without one never
        // does, so the play would not come out the same.
        error =
            *replayOptions.replay +
            ": it was recorded without a window, and drawing it would change the play; replay it headless "
            "(without --replay-window)";
        return std::nullopt;
    }
    Replay replay;
    replay.options = std::move(recorded.options);
    // These four belong to the present command line and replace the recorded ones even when not
    // given, so a replay does not write over the recorded run's report or trace.
    replay.options.headless = !replayOptions.replayWindow;
    replay.options.report = replayOptions.report;
    replay.options.trace = replayOptions.trace;
    replay.options.contentDir = replayOptions.contentDir;
    // The store starts from the recording's values (beginReplay), which hold the recorded --pref ones.
    replay.options.services.prefs.clear();
    // The recorded path may not exist here; the script's text travels in the header, and input is
    // set again only if there is one.
    replay.options.input.reset();
    if (run.contains("input_script") && !run["input_script"].is_null()) {
        if (!run["input_script"].is_string()) {
            error = where + ": /input_script: expected the script's text";
            return std::nullopt;
        }
        const std::filesystem::path script = scratch / "input.json";
        // The temporary stream closes at the end of the statement, so the file is written out
        // before its path is opened for reading.
        std::ofstream(script, std::ios::binary) << run["input_script"].get<std::string>();
        replay.options.input = script.string();
    }
    // Read before the next line moves the file away; after that neither file's contents nor run,
    // which refers into its header, may be used.
    replay.inputFromWindow = file->header.host == "window";
    replay.player = std::make_unique<ReplayPlayer>(std::move(*file));
    return replay;
}

bool beginReplay(World& world, const ReplayHeader& header, std::string& error, std::string& warning) {
    std::string hashError;
    const auto content = contentHash(world.resources().contentRoot(), hashError);
    if (!content) {
        error = hashError;
        return false;
    }
    if (*content != header.content) {
        error =
            "it was recorded on other content (" + header.content + "; the content folder \"" +
            world.resources().contentRoot().string() + "\" is " + *content +
            "), so it would not play the same; replay it with the content it was recorded on (--content DIR)";
        return false;
    }
    // Other content refuses the replay, but another build only sets the warning and the replay
    // goes on.
    if (header.build != buildId())
        warning = "it was recorded by another build of the program (" + header.build + "; this one is " +
                  buildId() + "); it plays on, and a check that differs will say where";
    PrefStore& store = world.system<PrefStore>();
    // Comes after the content check, so a refused replay leaves the store as it was. This sets
    // keys and removes none, so the store should hold no leftovers; main gives a replay a
    // throwaway one.
    for (const auto& [key, value] : header.store) store.set(key, value);
    world.system<Platform>().setUtcDate(dateOf(header.date));
    world.system<Platform>().setNetworkReachable(header.network);
    return true;
}

std::filesystem::path savedReplayFile() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char name[64];
    // Fixed-width fields make the names sort by time. They resolve to whole seconds, so two calls
    // within the same second give the same path.
    std::strftime(name, sizeof name, "replay-%Y%m%d-%H%M%S.sbr", &utc);
    return PrefStore::chosenFile().parent_path() / name;
}

}  // namespace sb::app
