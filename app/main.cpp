// streetbrawl: reads the command line, builds the World, picks a host and runs it.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/host/headless_host.hpp"
#include "engine/host/interface_input.hpp"
#include "engine/host/native_host_services.hpp"
#include "engine/platform/service_arguments.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"

#include "app/campaign_run.hpp"
#include "app/command_line.hpp"
#include "app/level_run.hpp"
#include "app/save_location.hpp"
#include "app/script/input_script.hpp"
#include "app/script/screen_view.hpp"

namespace {

constexpr uint64_t kDefaultHeadlessFrames = 600;
constexpr uint64_t kDefaultLevelFrames = 36000;  // ten minutes of play at 60 frames a second

std::string startupScene(sb::World& world) {
    auto text = world.resources().readText("settings/startup.json");
    std::vector<sb::LoadError> errors;
    nlohmann::json doc;
    if (text && sb::parseJsonText(*text, "settings/startup.json", doc, errors) && doc.contains("scene") &&
        doc["scene"].is_string())
        return doc["scene"].get<std::string>();
    sb::Log::warning("APP",
                     "settings/startup.json names no start-up scene (expected {\"scene\": \"NAME\"}); "
                     "starting \"startup\"");
    return "startup";
}

bool writeReport(const nlohmann::json& report, const std::string& where) {
    if (where == "-") {
        std::cout << report.dump(2) << std::endl;
        return true;
    }
    std::ofstream out(where, std::ios::trunc);
    if (!out) return false;
    out << report.dump(2) << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace sb;
    const auto parsed = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "streetbrawl: " << parsed.error << "\n" << app::usage();
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (options.hasWindowHostQuery) return 0;  // this build has the desktop window host
    // A script is checked whole before anything runs, as the other arguments are.
    std::optional<app::InputScriptFile> inputSteps;
    if (options.input) {
        std::string error;
        inputSteps = app::readInputScript(*options.input, error);
        if (!inputSteps) {
            std::cerr << "streetbrawl: --input " << error << "\n" << app::usage();
            return 2;
        }
    }

    // A window when asked for one and a display is there; otherwise the headless host.
    std::unique_ptr<DesktopHost> window;
    if (!options.headless) {
        DesktopOptions desktop;
        if (options.screenshot) {
            // A screenshot run is a recording: fixed 1/60 s frames, drawn as fast as the machine can,
            // so the same seed gives the same picture on any machine, as a headless run would.
            desktop.screenshotPath = *options.screenshot;
            desktop.fixedFrameSeconds = 1.0 / 60.0;
            desktop.frameRateTarget = 0;
            desktop.vsync = false;
        }
        window = makeDesktopHost(desktop);
        if (!window) Log::warning("APP", "no window could be opened; running headless");
    }
    if (options.screenshot && !window) {
        std::cerr << "streetbrawl: --screenshot needs a window, and none could be opened\n";
        return 2;
    }
    if (options.level > 0 && options.bot.empty() && !options.input && !window) {
        std::cerr << "streetbrawl: --level without --bot is played by a person, and no window could be "
                     "opened; name a --bot to play it headless\n";
        return 2;
    }

    // Declared before the World, so the store's last write lands before the folder goes.
    std::unique_ptr<app::ThrowawayFolder> throwaway;
    ServiceArguments services = options.services;
    if (app::chooseSaveLocation(window != nullptr, services.prefsFile.has_value()) ==
        app::SaveLocation::Throwaway) {
        throwaway = std::make_unique<app::ThrowawayFolder>();
        if (throwaway->path().empty()) {
            std::cerr << "streetbrawl: a run without a window stores into a throwaway folder, and "
                      << throwaway->error() << "; name a file with --prefs\n";
            return 1;
        }
        services.prefsFile = throwaway->path() / "prefs.json";
    }

    registerGameTypes();
    applyServiceArgumentsBeforeWorld(services, window ? PlatformKind::Desktop : PlatformKind::Headless);
    World world(WorldOptions{options.contentDir, options.seed});
    provideHostServices(world, window ? desktopHostServices(world, window.get()) : nativeHostServices());
    startServices(world, services);
    if (options.trace && !Trace::open(*options.trace)) {
        std::cerr << "streetbrawl: cannot write the trace file \"" << *options.trace << "\"\n";
        return 2;
    }
    std::unique_ptr<app::LevelRun> level;
    std::unique_ptr<app::CampaignRun> campaign;
    std::string scene;
    if (!options.bot.empty() && options.level == 0)
        campaign = std::make_unique<app::CampaignRun>(
            world, app::CampaignOptions{options.bot, options.seed, options.levels ? options.levels : 1});
    if (options.level > 0) {
        level = std::make_unique<app::LevelRun>(
            world,
            app::LevelRunOptions{options.level, options.bot, options.seed, options.restartAfterResults});
        std::string error;
        if (!level->start(error)) {
            std::cerr << "streetbrawl: " << error << "\n";
            Trace::close();
            return 1;
        }
        scene = std::string(app::kLevelScene);
    } else {
        scene = options.scene.empty() ? startupScene(world) : options.scene;
        if (!world.scenes().loadSceneNow(scene)) {
            std::cerr << "streetbrawl: the scene \"" << scene << "\" did not load (see the log above)\n";
            Trace::close();
            return 1;
        }
    }

    // A bot's or a script's level stops after ten minutes of play at most; a person's when the
    // window closes.
    const bool personPlays = options.bot.empty() && !(options.input && !window);
    const uint64_t levelFrames = options.frames ? options.frames : personPlays ? 0 : kDefaultLevelFrames;
    RunLimits limits = level      ? level->limits(levelFrames)
                       : campaign ? campaign->limits(options.frames)
                                  : RunLimits{};
    RunResult result;
    std::unique_ptr<InterfaceInput> interfaceInput;
    if (window || inputSteps) interfaceInput = std::make_unique<InterfaceInput>(world);
    std::unique_ptr<app::InputScript> script;
    if (inputSteps) {
        // The script plays after each frame, after a bot; its keys go with the window's input, or
        // straight to the interface without a window. A step that cannot be done ends the run.
        script = std::make_unique<app::InputScript>(world, std::move(*inputSteps));
        limits.perFrame = [&, botTurn = limits.perFrame](uint64_t frame) {
            if (botTurn) botTurn(frame);
            script->afterFrame();
            if (!window) {
                InputEvents keys;
                script->takeKeys(keys);
                interfaceInput->deliver(keys);
            }
        };
        limits.finished = [&, levelOver = limits.finished] {
            return script->failed() || (levelOver && levelOver());
        };
    }
    if (window) {
        // The mouse, keys and pads press the on-screen controls (settings/controls.json); a person
        // who leaves the window finds the level paused, a bot plays on.
        interfaceInput->tapOnFocusLoss = options.bot.empty() && !script;
        window->setInputHandler([&input = *interfaceInput, &script](const InputEvents& events) {
            if (!script) return input.deliver(events);
            InputEvents withScript = events;
            script->takeKeys(withScript);
            input.deliver(withScript);
        });
        if (!level && !campaign) limits.maxFrames = options.frames;  // 0: until the window closes
        result = window->run(world, limits);
        if (options.screenshot && !window->screenshotWritten()) {
            std::cerr << "streetbrawl: the screenshot was not written: " << window->screenshotError() << "\n";
            return 1;
        }
    } else {
        HeadlessHost host;
        if (!level && !campaign) limits.maxFrames = options.frames ? options.frames : kDefaultHeadlessFrames;
        result = host.run(world, limits);
    }

    nlohmann::json report;
    if (level) {
        report = level->report(result);
    } else if (campaign) {
        report = campaign->report(result);
    } else {
        report["outcome"] = "running";
        report["scene"] = world.scenes().activeSceneName();  // where the run ended
        report["seed"] = options.seed;
        report["frames"] = result.frames;
        report["game_seconds"] = world.clock().gameTime;
        report["real_seconds"] = world.clock().realTime;
        report["wall_seconds"] = result.wallSeconds;
    }
    if (result.quit) report["outcome"] = "quit";
    report["screen"] = app::describeScreen(world);
    // What the run left on disk: the last save, then the values read back from the file (absent keys
    // and values of another type read as 0), so the report never shows what was not saved.
    PrefStore& prefs = world.system<PrefStore>();
    const bool saved = prefs.flush();
    const PrefMap onDisk = prefs.readBack().values;
    for (std::string_view key :
         {progression::keys::total_coins, progression::keys::levels_unlocked, progression::keys::rank_value,
          progression::keys::current_rank, progression::keys::Intant_Power_Kill}) {
        const auto found = onDisk.find(key);
        const int* value = found == onDisk.end() ? nullptr : std::get_if<int>(&found->second);
        report["stored"][std::string(key)] = value ? *value : 0;
    }
    report["saved"] = saved;
    Trace::close();
    if (options.report && !writeReport(report, *options.report)) {
        std::cerr << "streetbrawl: cannot write the report \"" << *options.report << "\"\n";
        return 1;
    }
    if (!saved) {
        std::cerr << "streetbrawl: the run's progress could not be saved (see the log above)\n";
        return 1;
    }
    if (script && script->failed()) {
        std::cerr << "streetbrawl: --input " << script->failure() << "\n";
        return 3;
    }
    return 0;
}
