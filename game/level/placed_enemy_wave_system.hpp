// EnemyWaveSystem, the older variant of the level's waves, for scenes with enemies placed in them and
// camera areas; it also tells the enemy registry how many enemies may attack at once. (Its file name
// differs from its type's: EnemyWave_System's file has that name.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

#include "game/level/attacker_limit_source.hpp"
#include "game/level/enemy_wave_system.hpp"

namespace sb::level {

class EnemyWaveSystem : public Component, public AttackerLimitSource {
    REFLECT_TYPE(EnemyWaveSystem, Component)
  public:
    int32_t MaxAttackers = 3;  // enemies engaging at once
    std::vector<EnemyWave> EnemyWaves;
    int32_t currentWave = 0;
    bool activateSlowMotionOnLastHit = false;  // these four are kept for scene data
    float effectDuration = 1.5f;
    bool loadNewLevel = false;
    std::string levelName;
    std::vector<Ref<SceneObject>> Enemy_Spawn_Points;
    std::vector<Asset<TemplateDef>> Enemy_Prefabs;
    int32_t total_Enemies_To_Be_Spawned_In_This_Level = 0;
    int32_t total_Enemies_in_this_level = 0;
    Ref<SceneObject> Level_Complete_Bar;  // found by the tag "level_bar"
    Ref<SceneObject> Joystick;            // found by the tag "JoyStick"
    Ref<SceneObject> ingameguiScript;     // found by the tag "ingamegui"
    int32_t Waves_Spawned = 1;

    static void describe(TypeBuilder<EnemyWaveSystem>& t);
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onFirstFrame() override;

    int attackerLimit() const override { return MaxAttackers; }

    void SPAWN_ENEMY();
    void onUnitDestroy(SceneObject& g);
    void make_game_win();
    void SetEnemyTactics();
    // The player entered the beaten wave's area: the next wave starts.
    void nextWave();

  private:
    bool validWave(int wave) const { return wave >= 0 && wave < static_cast<int>(EnemyWaves.size()); }
    void startWave();
};

}  // namespace sb::level
