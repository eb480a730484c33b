// Costs of the interface event system: finding the touch target under a finger in a HUD-sized
// canvas, and a whole frame of input with a joystick drag and a button tap.
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_types.hpp"

namespace {

using namespace sb;

// A canvas of `count` buttons in rows of ten, each with a label child, over a full-screen panel.
struct Hud {
    std::unique_ptr<World> world;
    explicit Hud(int count) {
        world = std::make_unique<World>(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
        registerUiTypes();
        SceneObject& canvas = world->createObject("Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& panel = add(canvas, "Panel", {0, 0}, {1280, 720});
        for (int i = 0; i < count; ++i) {
            const glm::vec2 at{20.0f + static_cast<float>(i % 10) * 120.0f,
                               20.0f + static_cast<float>(i / 10 % 6) * 110.0f};
            SceneObject& b = add(panel, "Button" + std::to_string(i), at, {100, 90});
            b.addComponent<Button>();
            add(b, "Label", {10, 10}, {80, 30}).getComponent<Image>()->raycastTarget = false;
        }
        world->frame(1.0 / 60.0);
    }
    SceneObject& add(SceneObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
        SceneObject& o = world->createObject(name, &parent);
        auto* rt = o.addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
        rt->sizeDelta = size;
        rt->setAnchoredPosition(min);
        o.addComponent<Image>();
        return o;
    }
};

void BM_UiRaycast(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    auto& events = hud.world->system<EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events.raycast({630.0f, 300.0f}));
}
BENCHMARK(BM_UiRaycast)->Arg(20)->Arg(60)->Arg(200);

void BM_UiInputFrame(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    auto& events = hud.world->system<EventSystem>();
    float x = 100.0f;
    events.pointerDown(0, {x, 100.0f});
    for (auto _ : state) {
        x = x > 400.0f ? 100.0f : x + 5.0f;
        events.pointerMove(0, {x, 100.0f});
        events.pointerDown(1, {1100.0f, 600.0f});
        events.pointerUp(1, {1100.0f, 600.0f});
        hud.world->frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_UiInputFrame)->Arg(60);

}  // namespace

BENCHMARK_MAIN();
