// Costs of the engine core's mechanisms, against a plain std::function call as the baseline.
#include <functional>

#include <benchmark/benchmark.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb {
namespace {

class Target : public Component {
    REFLECT_TYPE(Target, Component)
  public:
    int hits = 0;
    static void describe(TypeBuilder<Target>& t) { t.op("Hit", &Target::Hit).op("Tick", &Target::Tick); }
    void Hit(int damage) { hits += damage; }
    void Tick() { ++hits; }
};

class Idle : public Component {
    REFLECT_TYPE(Idle, Component)
  public:
    void onFrame() override {}
};

class Other : public Component {
    REFLECT_TYPE(Other, Component)
  public:
    int unrelated = 0;
};

void BM_StdFunctionCall(benchmark::State& state) {
    int hits = 0;
    std::function<void(int)> fn = [&hits](int damage) { hits += damage; };
    benchmark::DoNotOptimize(fn);
    for (auto _ : state) {
        fn(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_StdFunctionCall);

// A message by name to an object with three components, one of which has the operation.
void BM_SendMessage(benchmark::State& state) {
    World world;
    SceneObject& o = world.createObject("enemy");
    o.addComponent<Other>();
    auto* t = o.addComponent<Target>();
    o.addComponent<Other>();
    static const Name kHit("Hit");
    for (auto _ : state) {
        world.send(o, kHit, 1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(t->hits);
}
BENCHMARK(BM_SendMessage);

// Scheduling a call and running it when due (one frame of an otherwise empty world).
void BM_ScheduledCall(benchmark::State& state) {
    World world;
    auto* t = world.createObject("o").addComponent<Target>();
    for (auto _ : state) {
        t->schedule("Tick", 0.0f);
        world.frame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(t->hits);
}
BENCHMARK(BM_ScheduledCall);

Routine ticking(int* count) {
    for (;;) {
        ++*count;
        co_await nextFrame();
    }
}

// 1,000 routines each resumed once per frame; reported per resume.
void BM_RoutineResume(benchmark::State& state) {
    World world;
    int count = 0;
    for (int i = 0; i < 1000; ++i)
        world.createObject("o").addComponent<Target>()->startRoutine(ticking(&count));
    for (auto _ : state) world.frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 1000);
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_RoutineResume);

// One frame with N components that have an empty onFrame, and as many that have none.
void BM_FrameIdle(benchmark::State& state) {
    World world;
    for (int64_t i = 0; i < state.range(0); ++i) {
        SceneObject& o = world.createObject("o");
        o.addComponent<Idle>();
        o.addComponent<Other>();
    }
    for (auto _ : state) world.frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameIdle)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Finding the first active object of a tag among N tagged objects spread over a few tags.
void BM_TagLookup(benchmark::State& state) {
    World world;
    const Tag tags[] = {Tag::declare("Enemy"), Tag::declare("Knife"), Tag::declare("Stone"), Tag::untagged()};
    const Tag player = Tag::declare("Player");
    for (int64_t i = 0; i < state.range(0); ++i) world.createObject("o").setTag(tags[i % 4]);
    world.createObject("player").setTag(player);
    for (auto _ : state) benchmark::DoNotOptimize(world.findWithTag(player));
}
BENCHMARK(BM_TagLookup)->Arg(1000);

}  // namespace
}  // namespace sb

BENCHMARK_MAIN();
