// Scene data as content gives it: read, checked against every game type and its references.
#include <vector>

#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

#include "tests/fuzz/fuzz_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sb::World& world = sb::fuzz::contentWorld();
    world.resources().addSource("scenes/fuzzed.json", sb::fuzz::textOf(data, size));
    std::vector<sb::LoadError> errors;
    const auto scene = world.resources().load<sb::SceneDef>("fuzzed", errors);
    // A scene is refused exactly when there is something to report.
    if ((scene == nullptr) == errors.empty()) __builtin_trap();
    return 0;
}
