// One text as an object template, as the game's settings records (a settings record, the pay rules)
// and as the services file.
#include <vector>

#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/platform/settings.hpp"

#include "game/level/game_settings.hpp"
#include "game/progression/level_pay_rules.hpp"

#include "tests/fuzz/fuzz_world.hpp"

namespace {

// Loads the text as a T and traps unless exactly one thing came back: an object with no errors, or
// null with at least one error.
template <class T>
void load(sb::World& world, const std::string& file, const std::string& name, const std::string& text) {
    // The World is shared by the whole run, so each input's text goes in under the same file name
    // before the load.
    world.resources().addSource(file, text);
    std::vector<sb::LoadError> errors;
    const auto loaded = world.resources().load<T>(name, errors);
    if ((loaded == nullptr) == errors.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sb::World& world = sb::fuzz::contentWorld();
    const std::string text = sb::fuzz::textOf(data, size);
    load<sb::TemplateDef>(world, "templates/Fuzzed.json", "Fuzzed", text);
    load<sb::level::GameSettings>(world, "settings/Fuzzed.settings.json", "Fuzzed", text);
    load<sb::progression::LevelPayRules>(world, "settings/Fuzzed.pay.json", "Fuzzed", text);
    // The source goes in before Settings is built from the World. No result is compared here, so
    // only a crash or a sanitizer can fail this step.
    world.resources().addSource(sb::Settings::kFile, text);
    const sb::Settings services(world);
    (void)services.text("country");
    return 0;
}
