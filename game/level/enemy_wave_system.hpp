// The level's waves of enemies. EnemyWave_System creates every enemy of a level from templates at spawn
// points that travel with the camera: a first group per wave, then one replacement per death while the
// wave's quota lasts, then the next wave (at once when the scene has a hand pointer, else when the player
// walks into the next area trigger). It counts the kills, fills the HUD's level bar and raises the shared
// win flag 3 s after the last enemy of the last wave has died. One table of wave data per level number
// lets a single level scene serve every level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/physics/collider.hpp"

#include "game/fighters/level_type.hpp"

namespace sb::level {

using fighters::Level_Type;

struct EnemyWave {
    REFLECT_RECORD(EnemyWave)
  public:
    std::string WaveName = "Wave";            // a label only
    Ref<BoxCollider> AreaCollider;            // the wave's area (older variant and camera)
    std::vector<Ref<SceneObject>> EnemyList;  // enemies placed in the scene (older variant only)
    int32_t NumOfEnemies_In_Wave = 0;         // the wave's quota

    static void describe(TypeBuilder<EnemyWave>& t);

    // True when no placed enemy is left in the list.
    bool waveComplete() const;
    // Removes g from the list; false when it was not in it.
    bool RemoveEnemyFromWave(SceneObject* g);
};

struct Waves_Info {
    REFLECT_RECORD(Waves_Info)
  public:
    std::vector<EnemyWave> Waves;
    int32_t NumOf_MaxAttackers = 0;  // size of the first group of each wave
    Level_Type levelType = Level_Type::Fighting;

    static void describe(TypeBuilder<Waves_Info>& t);
};

class EnemyWave_System : public Component {
    REFLECT_TYPE(EnemyWave_System, Component)
  public:
    static constexpr int kHighestAuthoredLevel = 12;
    // Level numbers past the table replay the data of a random level in this range.
    static constexpr int kReplayLowest = 5;
    static constexpr int kReplayHighest = 11;
    static constexpr float kWinDelaySeconds = 3.0f;
    static constexpr float kTacticsDelaySeconds = 0.1f;

    int32_t current_LevelNumber = 0;  // the LEVELS entry played
    int32_t totalEnemiesInThis_Wave = 0;
    int32_t totalEnemies_This_Level = 0;
    int32_t currentWave = 0;
    int32_t totalEnemies_Left_InLevel = 0;
    int32_t totalEnemiesLeft_IN_Wave = 0;
    int32_t MaxAttackers_In_Level = 0;
    int32_t enemies_Spawned = 0;                       // in the current wave
    std::vector<Ref<SceneObject>> Enemy_Spawn_Points;  // taken from the camera on creation
    std::vector<Waves_Info> LEVELS;                    // indexed by level number from 1
    std::vector<Asset<TemplateDef>> Enemy_Prefabs;
    Ref<SceneObject> Level_Complete_Bar;  // HUD image whose fill shows the progress
    Ref<SceneObject> Joystick;            // carries the UIJoystick
    Ref<SceneObject> ingameguiScript;     // the HUD canvas; found by its tag when not set
    Ref<SceneObject> _Camera;             // carries CameraFollow with the spawn points
    Ref<SceneObject> EnemySpawned;        // the enemy created last

    static void describe(TypeBuilder<EnemyWave_System>& t);
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;

    // The first group of the current wave (Pr_Once) or one replacement while the quota lasts.
    void Check_For_EnemySpawn(bool Pr_Once);
    void SPAWN_ENEMY();
    // One enemy has died.
    void onUnitDestroy(SceneObject& g);
    void make_game_win();
    void SetEnemyTactics();

    // The level data played, or null when LEVELS has no entry for current_LevelNumber.
    const Waves_Info* levelData() const;

  private:
    bool hasHandPointer() const;
    void hideHandPointer();
    void checkLevelData() const;

    bool ready_ = false;  // the level data was found on creation
};

}  // namespace sb::level
