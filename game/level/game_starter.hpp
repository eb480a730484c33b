// The level starter. On creation it pauses the level behind the start panel and sets the player up:
// the chosen fighter from its template, the input relay and the fist-fight controls. On its first
// frame it lets the wave system create the first enemies; the player's tap on the start panel
// (start_the_game) resumes time and asks the referee for the countdown. Level 1 can instead open
// with a scripted scene, which then does the player's set-up itself.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

namespace sb::level {

// A sky for the level camera: the gradient's two colours. A top colour with zero alpha means "not
// set": the camera keeps the sky it has.
struct SkyMaterial {
    REFLECT_RECORD(SkyMaterial)
  public:
    glm::vec4 skyTopColor{0.0f};
    glm::vec4 skyHorizonColor{0.0f};

    static void describe(TypeBuilder<SkyMaterial>& t);
    bool isSet() const { return skyTopColor.a > 0.0f; }
};

class game_starter : public Component {
    REFLECT_TYPE(game_starter, Component)
  public:
    Ref<SceneObject> PlayerSpawned;
    Ref<SceneObject> Refree;  // its animation controller gets the trigger "_123"
    Ref<SceneObject> SwordControls;
    Ref<SceneObject> BaseBallBatControls;
    Ref<SceneObject> FightingControls;  // the only layout switched on: every level is a fist fight
    Ref<SceneObject> ShootingControls;
    SkyMaterial SkyBoxWithoutCutscene;
    SkyMaterial SkyBoxWithCutscene;
    Ref<SceneObject> CutScene;  // the opening scripted scene of level 1
    bool Is_CutScene = false;
    Ref<SceneObject> EnemyWaveSystem;  // carries EnemyWave_System; activating it creates the enemies
    Ref<SceneObject> JoyStick;         // the joystick's panel
    Ref<SceneObject> InGamePanel;      // kept for scene data
    Ref<SceneObject> Joy_Stick;        // carries the Joy_Stick_Handler
    Ref<SceneObject> vocals_sound;
    Ref<SceneObject> camera_obj;
    Ref<SceneObject> level_start_panel;
    Ref<SceneObject> ingame_panel;
    std::vector<Asset<TemplateDef>> PlayerPrefab;  // by fighter number; entry 0 is a placeholder
    std::vector<Ref<SceneObject>> levels;          // kept for scene data
    Ref<SceneObject> info;                         // the first-time hint of level 1
    bool once_called = false;
    Ref<SceneObject> ads_obj;
    Ref<SceneObject> gui_script;  // the HUD canvas, tag "ingamegui"
    Ref<SceneObject> player;

    static void describe(TypeBuilder<game_starter>& t);
    void onCreate() override;
    void onFirstFrame() override;

    // Bound to the start panel's tap-to-play control; acts once per level.
    void start_the_game();

    // The steps the scripted opening hands back once its fade is over: the player set-up of the
    // level start, then what a tap on the start panel does without the scripted scene.
    void DoStarterAwakeThings();
    void DoStarterTabToPlayThings();

  private:
    // Level 1 opening with its scripted scene.
    bool opensWithCutScene() const;
    void applySky(const SkyMaterial& sky);
    void setUpPlayer();
    void setJoystickUsable(bool usable);
    static int levelNumber();
};

}  // namespace sb::level
