// Cost of running animation controllers: N objects advance one 60 Hz frame each, every one of them
// firing a clip event per frame to a receiver and checking its transitions.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/anim/animator.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb {
namespace {

// Builds one looping clip and one controller in memory, gives each object a receiver and an
// animator, then times direct calls to advance. The clip's events name the operation that the
// receiver registers, so each receiver's count tells how many events arrived. Both sources are
// added before the controller is loaded, because the load and the states refer to them by name.
// The counts are summed only after the timed loop.
class HitReceiver : public Component {
    REFLECT_TYPE(HitReceiver, Component)

  public:
    static void describe(TypeBuilder<HitReceiver>& t) { t.op("Check4Hit", &HitReceiver::Check4Hit); }
    void Check4Hit() { ++hits; }
    int hits = 0;
};

std::string tickingClip() {
    // Ten events over a clip of ten 60 Hz frames: one event per frame.
    std::string events;
    // Events sit in mid-frame, from 0.5/60 (about 0.0083 s) to 9.5/60 (about 0.1583 s) in a clip
    // of about 0.1667 s. On exact multiples of 1/60, rounding in the text or in the summed float
    // steps could move one into a neighbouring frame.
    for (int i = 0; i < 10; ++i)
        events += (i ? "," : "") + std::string(R"({"time": )") + std::to_string((i + 0.5) / 60.0) +
                  R"(, "op": "Check4Hit"})";
    return R"({"length": )" + std::to_string(10.0 / 60.0) + R"(, "loop": true, "events": [)" + events + "]}";
}

void BM_ControllerStep(benchmark::State& state) {
    registerAnimTypes();
    World world(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
    world.resources().addSource("anim/bench/tick.clip.json", tickingClip());
    world.resources().addSource("anim/bench/tick.controller.json", R"({
      "parameters": {"Punch": "trigger", "Run": "bool", "MovementSpeed": "float"},
      "states": [{"name": "Idle", "clip": "bench/tick"}, {"name": "Walk", "clip": "bench/tick"},
                 {"name": "Run", "clip": "bench/tick"}, {"name": "Punch", "clip": "bench/tick"}],
      "transitions": [
        {"from": "Idle", "to": "Walk", "when": [{"float": "MovementSpeed", "greater": 0.1}]},
        {"from": "Walk", "to": "Idle", "when": [{"float": "MovementSpeed", "less": 0.1}]},
        {"from": "Walk", "to": "Run", "when": [{"bool": "Run", "is": true}]},
        {"from": "any", "to": "Punch", "when": [{"trigger": "Punch"}]},
        {"from": "Punch", "to": "Idle", "exitTime": 1.0}]})");
    auto controller = world.resources().load<AnimController>("bench/tick");
    std::vector<Animator*> animators;
    std::vector<HitReceiver*> receivers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        SceneObject& o = world.createObject("Fighter" + std::to_string(i));
        receivers.push_back(o.addComponent<HitReceiver>());
        auto* a = o.addComponent<Animator>();
        a->setController(Asset<AnimController>("bench/tick", controller));
        animators.push_back(a);
    }
    for (auto _ : state) {
        // Calling advance directly keeps the rest of a World frame out of the timing.
        for (Animator* a : animators) a->advance(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // With 100 controllers, 1,000 iterations make 100,000 steps, so 100,000 hits report as 1.0
    // event per step.
    int64_t hits = 0;
    for (const HitReceiver* r : receivers) hits += r->hits;
    state.counters["events_per_controller_step"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations() * state.range(0));
}
BENCHMARK(BM_ControllerStep)->Arg(100);

}  // namespace
}  // namespace sb

BENCHMARK_MAIN();
