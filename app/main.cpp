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
#include "engine/host/replay_recorder.hpp"
#include "engine/platform/service_arguments.hpp"
#include "engine/platform/share_sheet.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/ui/event_system.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"

#include "app/campaign_run.hpp"
#include "app/command_line.hpp"
#include "app/level_run.hpp"
#include "app/replay_run.hpp"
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

// F9 in a window: the play so far into a file beside the store, for the player to hand over. The
// title bar says so; anything shown in the game would make the play differ from its replay.
void saveThePlay(const sb::ReplayRecorder& recorder, const sb::World& world, sb::DesktopHost& window) {
    const std::filesystem::path file = sb::app::savedReplayFile();
    std::string error;
    if (recorder.saveCopy(file, world, error)) {
        sb::Log::info("APP", "saved the play so far as the replay \"" + file.string() + "\"");
        window.setTitle("streetbrawl (the play so far is saved as " + file.filename().string() + ")");
    } else {
        sb::Log::error("APP", "the play could not be saved: " + error);
        window.setTitle("streetbrawl (the play could not be saved)");
    }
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
    app::Options options = parsed.options;
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (options.hasWindowHostQuery) return 0;  // this build has the desktop window host
    // Declared before the World, so the store's last write lands before the folder goes.
    std::unique_ptr<app::ThrowawayFolder> throwaway;
    // A replay runs the run it recorded, from a store of its own.
    std::optional<app::Replay> replay;
    if (options.replay) {
        throwaway = std::make_unique<app::ThrowawayFolder>();
        std::string error;
        if (throwaway->path().empty())
            error = "a replay stores into a throwaway folder, and " + throwaway->error();
        if (error.empty()) replay = app::prepareReplay(options, throwaway->path(), error);
        if (!replay) {
            std::cerr << "streetbrawl: --replay " << error << "\n";
            return 1;
        }
        options = replay->options;
        options.services.prefsFile = throwaway->path() / "prefs.json";
    }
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
        if (replay) desktop.windowSize = replay->player->file().header.screen;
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
    // Who delivers the device input: a window every frame, or nobody (a replay: as recorded).
    const bool inputFromWindow = replay ? replay->inputFromWindow : window != nullptr;
    if (options.level > 0 && options.bot.empty() && !options.input && !inputFromWindow) {
        std::cerr << "streetbrawl: --level without --bot is played by a person, and no window could be "
                     "opened; name a --bot to play it headless\n";
        return 2;
    }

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
    applyServiceArgumentsBeforeWorld(services,
                                     inputFromWindow ? PlatformKind::Desktop : PlatformKind::Headless);
    World world(WorldOptions{options.contentDir, options.seed});
    HostServices hostServices = window ? desktopHostServices(world, window.get()) : nativeHostServices();
    // The window's play shared to the clipboard, and the game showed that it did; its replay without
    // a window shares the same way, with nothing to copy to.
    if (!window && inputFromWindow)
        hostServices.shareSheet = std::make_shared<ClipboardShareSheet>([](const std::string&) {});
    provideHostServices(world, std::move(hostServices));
    startServices(world, services);
    // Recording starts, and a replay is checked, before anything of the run happens.
    std::unique_ptr<ReplayRecorder> recorder;
    if (replay) {
        std::string error, warning;
        if (!app::beginReplay(world, replay->player->file().header, error, warning)) {
            std::cerr << "streetbrawl: --replay " << *parsed.options.replay << ": " << error << "\n";
            return 1;
        }
        if (!warning.empty())
            std::cerr << "streetbrawl: --replay " << *parsed.options.replay << ": " << warning << "\n";
    } else if (options.record || window) {
        // A play in a window is always kept, so F9 can save it.
        std::string error;
        const glm::ivec2 screen =
            window ? window->framebufferSize() : glm::ivec2(world.system<EventSystem>().screenSize());
        auto header = app::recordingHeader(world, options, window != nullptr, screen, error);
        if (header) {
            recorder = std::make_unique<ReplayRecorder>(std::move(*header));
            if (window) recorder->keepForSaving();
        }
        if (options.record && (!recorder || !recorder->writeTo(*options.record, error))) {
            std::cerr << "streetbrawl: --record " << error << "\n";
            return 1;
        }
        if (!recorder) Log::warning("APP", "this play cannot be saved with F9: " + error);
    }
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
    const bool personPlays = options.bot.empty() && !(options.input && !inputFromWindow);
    const uint64_t levelFrames = options.frames ? options.frames : personPlays ? 0 : kDefaultLevelFrames;
    RunLimits limits = level      ? level->limits(levelFrames)
                       : campaign ? campaign->limits(options.frames)
                                  : RunLimits{};
    RunResult result;
    std::unique_ptr<InterfaceInput> interfaceInput;
    if (inputFromWindow || inputSteps) interfaceInput = std::make_unique<InterfaceInput>(world);
    std::unique_ptr<app::InputScript> script;
    if (inputSteps) {
        // The script plays after each frame, after a bot; its keys go with the window's input, or
        // straight to the interface without a window. A step that cannot be done ends the run.
        script = std::make_unique<app::InputScript>(world, std::move(*inputSteps));
        limits.perFrame = [&, botTurn = limits.perFrame](uint64_t frame) {
            if (botTurn) botTurn(frame);
            script->afterFrame();
            if (!inputFromWindow) {
                InputEvents keys;
                script->takeKeys(keys);
                interfaceInput->deliver(keys);
            }
        };
        limits.finished = [&, levelOver = limits.finished] {
            return script->failed() || (levelOver && levelOver());
        };
    }
    // The mouse, keys and pads press the on-screen controls (settings/controls.json); a person
    // who leaves the window finds the level paused, a bot plays on.
    std::function<void(const InputEvents&)> deliverInput;
    if (inputFromWindow) {
        interfaceInput->tapOnFocusLoss = options.bot.empty() && !script;
        DesktopHost* saveOnF9 = recorder ? window.get() : nullptr;
        deliverInput = [&input = *interfaceInput, &script, &recorder, &world,
                        saveOnF9](const InputEvents& events) {
            InputEvents withScript = events;
            if (script) script->takeKeys(withScript);
            if (saveOnF9)
                for (const KeyEvent& key : withScript.keys)
                    if (key.key == Key::F9 && key.pressed && !key.repeat)
                        saveThePlay(*recorder, world, *saveOnF9);
            input.deliver(withScript);
        };
    }
    if (recorder) {
        limits.frameInput = [&recorder](double& seconds, InputEvents& input) {
            recorder->beforeFrame(seconds, input);
            return true;
        };
        limits.perFrame = [&, then = limits.perFrame](uint64_t frame) {
            recorder->afterFrame(world);
            if (then) then(frame);
        };
    }
    if (replay) {
        // The recorded steps and input in place of the host's; without the window that delivered
        // them, they go to the interface from here.
        const bool inPlaceOfTheWindow = !window && inputFromWindow;
        limits.frameInput = [&, player = replay->player.get(), inPlaceOfTheWindow](double& seconds,
                                                                                   InputEvents& input) {
            if (!player->nextFrame(seconds, input)) return false;
            if (inPlaceOfTheWindow) deliverInput(input);
            return true;
        };
        limits.perFrame = [&, player = replay->player.get(), then = limits.perFrame,
                           inPlaceOfTheWindow](uint64_t frame) {
            // The window drew each frame, and the drawing is part of the play (posed fighters, the
            // camera's aspect).
            if (inPlaceOfTheWindow)
                world.system<RenderScene>().drawnAt(player->file().frames[frame - 1].input.screenSize);
            player->afterFrame(world);
            if (then) then(frame);
        };
    }
    if (!level && !campaign)  // in a window 0: until it closes
        limits.maxFrames = inputFromWindow || options.frames ? options.frames : kDefaultHeadlessFrames;
    if (window) {
        if (deliverInput) window->setInputHandler(deliverInput);
        result = window->run(world, limits);
        if (options.screenshot && !window->screenshotWritten()) {
            std::cerr << "streetbrawl: the screenshot was not written: " << window->screenshotError() << "\n";
            return 1;
        }
    } else {
        HeadlessHost host;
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
    if (recorder) recorder->finish(world, report);
    if (options.report && !writeReport(report, *options.report)) {
        std::cerr << "streetbrawl: cannot write the report \"" << *options.report << "\"\n";
        return 1;
    }
    if (replay) {
        const ReplayPlayer::Verdict verdict = replay->player->verdict(world, report);
        std::cerr << "streetbrawl: --replay " << *parsed.options.replay << ": " << verdict.text << "\n";
        if (!verdict.same) return 4;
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
