// Whole levels played by the brawler bot in the headless host, on the real content: how many seconds
// of game time the machine simulates per second of wall time (the counter game_s_per_wall_s).
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"
#include "engine/host/headless_host.hpp"
#include "engine/host/native_host_services.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/register_game_types.hpp"

#include "app/level_run.hpp"

namespace {

using namespace sb;

constexpr uint64_t kMaxFrames = 36000;

void BM_LevelSim(benchmark::State& state) {
    registerGameTypes();
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / "streetbrawl_level_sim_prefs.json";
    PrefStore::useFile(prefs);
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    uint64_t seed = 1;
    int wins = 0;
    for (auto _ : state) {
        std::filesystem::remove(prefs);  // every play starts from a fresh store
        World world(WorldOptions{STREETBRAWL_CONTENT_DIR, seed});
        provideHostServices(world, nativeHostServices());  // as the program's headless runs
        app::LevelRun run(world, app::LevelRunOptions{level, "brawler", seed, false});
        std::string error;
        if (!run.start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        HeadlessHost host;
        const RunResult result = host.run(world, run.limits(kMaxFrames));
        gameSeconds += world.clock().gameTime;
        wallSeconds += result.wallSeconds;
        wins += run.outcome() == "won";
        ++seed;
    }
    std::filesystem::remove(prefs);
    PrefStore::useFile({});
    state.counters["game_s_per_wall_s"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["game_s_per_level"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["won"] = benchmark::Counter(wins, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelSim)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
