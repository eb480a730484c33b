// Cost of drawing a street strip with a crowd of 100 articulated capsule fighters at 1280×720 in a
// window on a private Xvfb display (Mesa's software GL): draw calls, triangles and milliseconds per
// frame, for the whole frame and for the renderer's own CPU work (culling, instance building,
// submission).
#include <chrono>
#include <iostream>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_queue.hpp"
#include "engine/render/render_scene.hpp"

#include "tests/render/street_scene.hpp"
#include "tests/support/xvfb_display.hpp"

namespace sb {
namespace {

struct Session {
    World* world = nullptr;
    DesktopHost* host = nullptr;
};
Session session;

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
    for (auto _ : state) {
        session.host->run(*session.world, oneFrame);
        glFinish();
    }
    reportFrame(state);
}
BENCHMARK(BM_StreetCrowdWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The renderer's submission: queue building plus GL calls. Mesa's software driver shades vertices
// inside the draw calls, so this includes its vertex work; the pixels are left to the flush that
// follows, outside the timing.
void BM_StreetCrowdRendererSubmit(benchmark::State& state) {
    const glm::ivec2 size = session.host->framebufferSize();
    for (auto _ : state) {
        session.host->renderer().draw(*session.world, size);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    reportFrame(state);
}
BENCHMARK(BM_StreetCrowdRendererSubmit)->Unit(benchmark::kMillisecond);

// Our own CPU work alone: walking the shapes, culling them and building the instance lists.
void BM_StreetCrowdQueueBuild(benchmark::State& state) {
    RenderScene& scene = session.world->system<RenderScene>();
    const Camera& camera = *Camera::main(*session.world);
    RenderQueue queue;
    for (auto _ : state) {
        queue.build(scene, camera);
        benchmark::DoNotOptimize(queue.shapes().data());
    }
    state.counters["instances"] = static_cast<double>(queue.shapes().size());
    state.counters["culled"] = queue.culled();
}
BENCHMARK(BM_StreetCrowdQueueBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sb

int main(int argc, char** argv) {
    using namespace sb;
    test::XvfbDisplay display;
    if (!display.running()) {
        std::cerr << "render_bench: " << display.error() << "\n";
        return 1;
    }
    registerRenderTypes();
    World world;
    DesktopOptions options;
    options.windowSize = {1280, 720};
    options.vsync = false;
    options.frameRateTarget = 0;
    options.fixedFrameSeconds = 1.0 / 60.0;
    auto host = makeDesktopHost(options);
    if (!host) {
        std::cerr << "render_bench: no window on " << display.name() << "\n";
        return 1;
    }
    const test::StreetScene street = test::buildStreet(world, 100);
    session = {&world, host.get()};
    std::cout << "street with 100 fighters: " << street.shapes << " shapes\n";

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    session = {};
    return 0;
}
