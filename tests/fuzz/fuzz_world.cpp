#include "tests/fuzz/fuzz_world.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "engine/host/host_services.hpp"

#include "game/register_game_types.hpp"

namespace sb::fuzz {

World& contentWorld() {
    static World* world = [] {
        Log::turnConsoleOff();
        registerGameTypes();
        // Kept for the whole run: the fuzzer ends the process without unwinding.
        auto* w = new World(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
        provideHostServices(*w, HostServices{});
        return w;
    }();
    return *world;
}

}  // namespace sb::fuzz
