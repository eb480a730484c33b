// The game's settings record, an asset of the resource store (content/settings/NAME.settings.json):
// the time scale and frame rate a level starts with and the music and effect volumes. The level's
// slow motion returns to this time scale when it ends.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/reflection.hpp"

namespace sb {
class Resources;
}

namespace sb::level {

class GameSettings {
    REFLECT_RECORD(GameSettings)
  public:
    // The record every level reads.
    static constexpr const char* kName = "GameSettings";

    float timeScale = 1.0f;
    int32_t framerate = 60;
    bool showFPSCounter = false;
    float MusicVolume = 0.7f;
    float SFXVolume = 0.9f;

    static void describe(TypeBuilder<GameSettings>& t);

    // The record "GameSettings" of the store, or null when there is none. A file that is there but
    // does not read is reported in the log (with its file and JSON path) and also gives null.
    static std::shared_ptr<const GameSettings> load(Resources& store);
    // Its time scale, or 1 without a usable record.
    static float timeScaleOf(Resources& store);
};

// Makes GameSettings a resource kind; called by registerLevelTypes().
void registerGameSettingsKind();

}  // namespace sb::level
