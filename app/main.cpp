// streetbrawl: reads the command line, builds the World, picks a host and runs it.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/host/headless_host.hpp"
#include "engine/platform/service_arguments.hpp"

#include "game/register_game_types.hpp"

#include "app/command_line.hpp"

namespace {

constexpr uint64_t kDefaultHeadlessFrames = 600;

std::string startupScene(sb::World& world) {
    auto text = world.resources().readText("settings/startup.json");
    std::vector<sb::LoadError> errors;
    nlohmann::json doc;
    if (text && sb::parseJsonText(*text, "settings/startup.json", doc, errors) && doc.contains("scene") &&
        doc["scene"].is_string())
        return doc["scene"].get<std::string>();
    sb::Log::warning("APP",
                     "settings/startup.json names no start-up scene (expected {\"scene\": \"NAME\"}); "
                     "starting \"sandbox\"");
    return "sandbox";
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
    if (options.hasWindowHostQuery) return 1;  // this build has no window host yet
    if (!options.headless) Log::info("APP", "no window host in this build; running headless");

    registerGameTypes();
    applyServiceArgumentsBeforeWorld(options.services, PlatformKind::Headless);
    World world(WorldOptions{options.contentDir, options.seed});
    startServices(world, options.services);
    if (options.trace && !Trace::open(*options.trace)) {
        std::cerr << "streetbrawl: cannot write the trace file \"" << *options.trace << "\"\n";
        return 2;
    }
    const std::string scene = options.scene.empty() ? startupScene(world) : options.scene;
    if (!world.scenes().loadSceneNow(scene)) {
        std::cerr << "streetbrawl: the scene \"" << scene << "\" did not load (see the log above)\n";
        Trace::close();
        return 1;
    }

    HeadlessHost host;
    RunLimits limits;
    limits.maxFrames = options.frames ? options.frames : kDefaultHeadlessFrames;
    const RunResult result = host.run(world, limits);

    nlohmann::json report;
    report["outcome"] = "running";
    report["scene"] = scene;
    report["seed"] = options.seed;
    report["frames"] = result.frames;
    report["game_seconds"] = world.clock().gameTime;
    report["real_seconds"] = world.clock().realTime;
    report["wall_seconds"] = result.wallSeconds;
    Trace::close();
    if (options.report && !writeReport(report, *options.report)) {
        std::cerr << "streetbrawl: cannot write the report \"" << *options.report << "\"\n";
        return 1;
    }
    return 0;
}
