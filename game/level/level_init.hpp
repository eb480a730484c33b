// The level initialiser: applies the "GameSettings" record's time scale, creates the level's
// services that are not in the scene yet (audio player, input manager, menu manager, game camera)
// from their templates, starts the level music and shows a first screen.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

#include "game/level/game_settings.hpp"

namespace sb::level {

class LevelInit : public Component {
    REFLECT_TYPE(LevelInit, Component)
  public:
    static constexpr float kMusicDelaySeconds = 1.0f;

    std::string LevelMusic = "Music";
    std::string showMenuAtStart;
    bool playMusic = false;
    bool createInputManager = false;
    bool createUI = false;
    bool createAudioPlayer = false;
    bool createGameCamera = false;
    Ref<SceneObject> audioplayer;  // the level's audio player, found or created

    static void describe(TypeBuilder<LevelInit>& t);
    void onCreate() override;

    // Asks the audio player for LevelMusic; scheduled 1 s after the start.
    void PlayLevelMusic();

    // The record read at creation, or null when the store has none.
    const std::shared_ptr<const GameSettings>& settings() const { return settings_; }

  private:
    SceneObject* createFromTemplate(const char* templateName);

    std::shared_ptr<const GameSettings> settings_;
};

}  // namespace sb::level
