/*
 * Turns a settings file into a checked GameSettings record and hands it to callers through the
 * resource store. registerGameSettingsKind ties the reader to the type, and must have run before
 * load can find a record. The reader gathers its errors in the caller's list and yields either a
 * whole valid record or null, which timeScaleOf turns into a scale of 1.
 */
#include "game/level/game_settings.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/codec.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"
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

std::shared_ptr<const void> readGameSettings(Resources& store, const std::string& name,
                                             const std::string& file, std::vector<LoadError>& errors) {
    auto text = store.readText(file);
    if (!text) {
        errors.push_back({file, "", "no such file (no settings record named \"" + name + "\")"});
        return nullptr;
    }
    nlohmann::json doc;
    if (!parseJsonText(*text, file, doc, errors)) return nullptr;
    ReadContext ctx(file, ReadContext::Mode::Build);
    auto settings = std::make_shared<GameSettings>();
    Codec<GameSettings>::read(doc, *settings, ctx);
    // Ranges are checked only after a clean read. The defaults 1 and 60 pass both tests, so a
    // failing value came from the document and can be quoted from it.
    if (ctx.ok()) {
        // A time scale the clock cannot run at would stop or break every level.
        if (settings->timeScale < 0.0f) {
            auto scope = ctx.enter("timeScale");
            ctx.error("expected a time scale of 0 or more, got " + describeJson(doc["timeScale"]));
        }
        // Unlike the time scale, 0 is refused here. Both checks run, so one load can report both
        // fields.
        if (settings->framerate <= 0) {
            auto scope = ctx.enter("framerate");
            ctx.error("expected a frame rate above 0, got " + describeJson(doc["framerate"]));
        }
    }
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    // One bad field rejects the whole record: a time scale of -1 also discards valid volumes.
    return ctx.ok() ? settings : nullptr;
}

}  // namespace

void registerGameSettingsKind() {
    // The initialiser of a local static runs once, even with concurrent callers, so repeated calls
    // register the kind a single time.
    static const bool done = [] {
        Resources::registerKind<GameSettings>("settings", ".settings.json", readGameSettings);
        return true;
    }();
    (void)done;
}

}  // namespace sb::level
