#include "game/level/game_settings.hpp"

#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/core/codec.hpp"
#include "engine/core/record_kind.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/type_builder.hpp"

namespace sb::level {

void GameSettings::describe(TypeBuilder<GameSettings>& t) {
    t.field("timeScale", &GameSettings::timeScale)
        .field("framerate", &GameSettings::framerate)
        .field("showFPSCounter", &GameSettings::showFPSCounter)
        .field("MusicVolume", &GameSettings::MusicVolume)
        .field("SFXVolume", &GameSettings::SFXVolume);
}

std::shared_ptr<const GameSettings> GameSettings::load(Resources& store) {
    // A missing record is an ordinary set-up (the defaults apply); only a broken one is reported.
    if (!store.exists(std::type_index(typeid(GameSettings)), kName)) return nullptr;
    return store.load<GameSettings>(kName);
}

float GameSettings::timeScaleOf(Resources& store) {
    auto settings = load(store);
    // The test is on the pointer, not the value: a record with a time scale of 0 returns 0.
    return settings ? settings->timeScale : 1.0f;
}

namespace {

// A time scale the clock cannot run at would stop or break every level.
void checkGameSettings(const nlohmann::json& doc, const GameSettings& settings, ReadContext& ctx) {
    if (settings.timeScale < 0.0f) {
        auto scope = ctx.enter("timeScale");
        ctx.error("expected a time scale of 0 or more, got " + describeJson(doc["timeScale"]));
    }
    if (settings.framerate <= 0) {
        auto scope = ctx.enter("framerate");
        ctx.error("expected a frame rate above 0, got " + describeJson(doc["framerate"]));
    }
}

}  // namespace

void registerGameSettingsKind() {
    static const bool done = [] {
        registerRecordKind<GameSettings>("settings", ".settings.json", "settings record", checkGameSettings);
        return true;
    }();
    (void)done;
}

}  // namespace sb::level
