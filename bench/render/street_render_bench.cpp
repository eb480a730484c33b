// Cost of drawing at 1280×720 in a window on a private Xvfb display (Mesa's software GL): a street
// strip with a crowd of 100 articulated capsule fighters (draw calls, triangles and milliseconds per
// frame, for the whole frame and for the renderer's own CPU work: culling, instance building,
// submission), and level 12 on the real content, its crowd in the street, played by the brawler bot
// as the window shows it. Without a display the program says so and measures nothing.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/host/headless_host.hpp"
#include "engine/host/native_host_services.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_queue.hpp"
#include "engine/render/render_scene.hpp"

#include "game/names/tags.hpp"
#include "game/register_game_types.hpp"

#include "app/level_run.hpp"
#include "tests/render/street_scene.hpp"
#include "tests/support/xvfb_display.hpp"

namespace sb {
namespace {

// The engine runs one World at a time: the street of the first benchmarks is built when they first
// run and goes before level 12 is built for the last one.
struct Session {
    DesktopHost* host = nullptr;
    std::unique_ptr<World> street;
};
Session session;
struct LevelSession;
std::unique_ptr<LevelSession> levelSession;

World& streetWorld() {
    if (!session.street) {
        levelSession.reset();
        session.street = std::make_unique<World>();
        provideHostServices(*session.street, nativeHostServices());
        const test::StreetScene street = test::buildStreet(*session.street, 100);
        std::cout << "street with 100 fighters: " << street.shapes << " shapes\n";
    }
    return *session.street;
}

void reportFrame(benchmark::State& state) {
    const RenderStats& stats = session.host->lastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["shapes_drawn"] = stats.shapesDrawn;
    state.counters["shapes_culled"] = stats.shapesCulled;
}

// A whole frame as the player gets it: input, the World's frame, drawing, swap, and the wait for the
// software rasteriser to finish.
void BM_StreetCrowdWholeFrame(benchmark::State& state) {
    RunLimits oneFrame;
    oneFrame.maxFrames = 1;
    World& world = streetWorld();
    for (auto _ : state) {
        session.host->run(world, oneFrame);
        glFinish();
    }
    reportFrame(state);
}
BENCHMARK(BM_StreetCrowdWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The renderer's submission: queue building plus GL calls. Mesa's software driver shades vertices
// inside the draw calls, so this includes its vertex work; the pixels are left to the flush that
// follows, outside the timing.
void BM_StreetCrowdRendererSubmit(benchmark::State& state) {
    World& world = streetWorld();
    const glm::ivec2 size = session.host->framebufferSize();
    for (auto _ : state) {
        session.host->renderer().draw(world, size);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    reportFrame(state);
}
BENCHMARK(BM_StreetCrowdRendererSubmit)->Unit(benchmark::kMillisecond);

// Our own CPU work alone: walking the shapes, culling them and building the instance lists.
void BM_StreetCrowdQueueBuild(benchmark::State& state) {
    World& world = streetWorld();
    RenderScene& scene = world.system<RenderScene>();
    const Camera& camera = *Camera::main(world);
    RenderQueue queue;
    for (auto _ : state) {
        queue.build(scene, camera);
        benchmark::DoNotOptimize(queue.shapes().data());
    }
    state.counters["instances"] = static_cast<double>(queue.shapes().size());
    state.counters["culled"] = queue.culled();
}
BENCHMARK(BM_StreetCrowdQueueBuild)->Unit(benchmark::kMicrosecond);

// Level 12 as `--level 12 --bot brawler` plays it, built once for every run of the benchmark: the
// level scene with its street and the fighter, played headless through the countdown until a full
// group of enemies is in the street, then frame by frame in the window with the bot still playing.
struct LevelSession {
    static constexpr int kLevel = 12;
    static constexpr uint64_t kSeed = 1;
    static constexpr size_t kCrowd = 3;                  // level 12 sends its enemies in groups of three
    static constexpr uint64_t kMostWarmUpFrames = 3600;  // a minute of play

    std::filesystem::path prefs;
    std::unique_ptr<World> world;
    std::unique_ptr<app::LevelRun> run;
    std::string error;

    LevelSession() {
        registerGameTypes();
        prefs = std::filesystem::temp_directory_path() / "streetbrawl_render_bench_prefs.json";
        std::filesystem::remove(prefs);
        PrefStore::useFile(prefs);
        world = std::make_unique<World>(WorldOptions{STREETBRAWL_CONTENT_DIR, kSeed});
        provideHostServices(*world, nativeHostServices());
        run = std::make_unique<app::LevelRun>(*world, app::LevelRunOptions{kLevel, "brawler", kSeed, false});
        if (!run->start(error)) return;
        RunLimits warmUp = run->limits(kMostWarmUpFrames);
        warmUp.finished = [this, ended = warmUp.finished] {
            const bool fighting = world->clock().timeScale > 0.0f;
            return ended() || (fighting && world->findAllWithTag(tags::Enemy).size() >= kCrowd);
        };
        HeadlessHost host;
        host.run(*world, warmUp);
        if (run->resultsShown()) error = "level 12 ended during the warm-up (" + run->outcome() + ")";
    }
    ~LevelSession() {
        run.reset();
        world.reset();
        PrefStore::useFile({});
        std::filesystem::remove(prefs);
    }
};

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One played frame of level 12 per iteration, waited for until the software rasteriser has finished
// it. The counters are means per frame: draw calls, triangles, shapes drawn and culled, enemies alive
// and the main thread's CPU milliseconds (the game's frame, culling and submission; Mesa rasterises
// on threads of its own).
void BM_RenderLevel12(benchmark::State& state) {
    if (!levelSession) {
        session.street.reset();
        levelSession = std::make_unique<LevelSession>();
    }
    LevelSession& level = *levelSession;
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    RunLimits oneFrame = level.run->limits(1);
    double drawCalls = 0, triangles = 0, drawn = 0, culled = 0, enemies = 0, cpuSeconds = 0;
    for (auto _ : state) {
        const double cpuStart = threadCpuSeconds();
        session.host->run(*level.world, oneFrame);
        glFinish();
        cpuSeconds += threadCpuSeconds() - cpuStart;
        const RenderStats& stats = session.host->lastFrameStats();
        drawCalls += stats.drawCalls;
        triangles += static_cast<double>(stats.triangles);
        drawn += stats.shapesDrawn;
        culled += stats.shapesCulled;
        enemies += static_cast<double>(level.world->findAllWithTag(tags::Enemy).size());
    }
    const auto perFrame = [&](double total) {
        return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    };
    state.counters["draw_calls"] = perFrame(drawCalls);
    state.counters["triangles"] = perFrame(triangles);
    state.counters["shapes_drawn"] = perFrame(drawn);
    state.counters["shapes_culled"] = perFrame(culled);
    state.counters["enemies"] = perFrame(enemies);
    state.counters["cpu_ms"] = perFrame(cpuSeconds * 1000.0);
}
BENCHMARK(BM_RenderLevel12)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
}  // namespace sb

int main(int argc, char** argv) {
    using namespace sb;
    test::XvfbDisplay display;
    if (!display.running()) {
        std::cout << "render_bench: skipped, no display to render in: " << display.error() << "\n";
        return 0;
    }
    registerRenderTypes();
    DesktopOptions options;
    options.windowSize = {1280, 720};
    options.vsync = false;
    options.frameRateTarget = 0;
    options.fixedFrameSeconds = 1.0 / 60.0;
    auto host = makeDesktopHost(options);
    if (!host) {
        std::cout << "render_bench: skipped, no window on " << display.name() << "\n";
        return 0;
    }
    session.host = host.get();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    levelSession.reset();
    session = {};
    return 0;
}
