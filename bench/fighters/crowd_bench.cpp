// One frame of a crowd fight on the real templates: `n` enemies (the thug template) with their AI
// on, engaged around a player (the first fighter template) who holds defend, on a long street floor.
// BM_Crowd/1000 should stay within 2 ms and within 12 times BM_Crowd/100.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/scene_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/input_manager.hpp"
#include "game/names/tags.hpp"
#include "game/register_game_types.hpp"

namespace {

using namespace sb;

constexpr double kFrame = 1.0 / 60.0;

// A street floor long enough for a thousand fighters, with walls at its ends.
constexpr const char* kArena = R"({"objects": [
    {"name": "Environment", "layer": "Environment", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [600, 1, 6]}]}
]})";

struct Crowd {
    std::unique_ptr<World> world;

    explicit Crowd(int enemies) {
        registerGameTypes();
        PrefStore::useFile(std::filesystem::temp_directory_path() / "streetbrawl_crowd_prefs.json");
        world = std::make_unique<World>(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
        world->resources().addSource("scenes/crowd_arena.json", kArena);
        if (!world->scenes().loadSceneNow("crowd_arena")) return;
        SceneObject* relay = world->instantiate("InputManager");
        world->instantiate("Player1", glm::vec3(0.0f));
        // The enemies stand on both sides along the street in five lanes a body apart, the nearest
        // within a punch; the others close in and wait their turn.
        for (int i = 0; i < enemies; ++i) {
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            const int slot = i / 2;
            const float x = side * (1.0f + static_cast<float>(slot / 5));
            const float z = 0.8f * static_cast<float>(slot % 5) - 1.6f;
            if (SceneObject* enemy = world->instantiate("Enemy_Thug", glm::vec3(x, 0.0f, z)))
                if (auto* ai = enemy->getComponent<fighters::EnemyAI>()) ai->enableAI = true;
        }
        world->frame(kFrame);
        if (relay)
            if (auto* input = relay->getComponent<fighters::InputManager>())
                input->OnTouchScreenInputEvent(fighters::InputAction::Defend, fighters::BUTTONSTATE::PRESS);
        for (int i = 0; i < 120; ++i) world->frame(kFrame);  // let the fight settle in
    }
    ~Crowd() { PrefStore::useFile({}); }
};

void BM_Crowd(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    if (!crowd.world || crowd.world->scenes().activeSceneName() != "crowd_arena") {
        state.SkipWithError("the arena did not load");
        return;
    }
    for (auto _ : state) crowd.world->frame(kFrame);
    state.counters["enemies"] = static_cast<double>(crowd.world->findAllWithTag(tags::Enemy).size());
}
BENCHMARK(BM_Crowd)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
