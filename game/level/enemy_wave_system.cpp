/*
 * Runs a level as a series of enemy waves driven by enemy deaths. onCreate picks the level, sets
 * the counters, takes the spawn points and creates the first group; after that each OnUnitDestroy
 * event lowers the counters and may bring a replacement, open the next wave or schedule the win.
 * The counters have to stay in step: enemies_Spawned covers creations in the current wave,
 * totalEnemiesLeft_IN_Wave its outstanding deaths, and totalEnemies_Left_InLevel those of the
 * whole level. New enemies start with their AI off, and SetEnemyTactics follows after a delay.
 */
#include "game/level/enemy_wave_system.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"

#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/enemy_manager.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/level/camera_follow.hpp"
#include "game/level/enemy_wave_steps.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hand_pointer.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"

namespace sb::level {

namespace {

constexpr const char* kModule = "LEVEL";

// Null and objects without an EnemyAI are left alone.
void setAI(SceneObject* enemy, bool enabled) {
    if (!enemy) return;
    if (auto* ai = enemy->getComponent<fighters::EnemyAI>()) ai->enableAI = enabled;
}

}  // namespace

void EnemyWave::describe(TypeBuilder<EnemyWave>& t) {
    t.field("WaveName", &EnemyWave::WaveName)
        .field("AreaCollider", &EnemyWave::AreaCollider)
        .field("EnemyList", &EnemyWave::EnemyList)
        .field("NumOfEnemies_In_Wave", &EnemyWave::NumOfEnemies_In_Wave);
}

// Judges by EnemyList alone; the counters of EnemyWave_System play no part.
bool EnemyWave::waveComplete() const {
    return EnemyList.empty();
}

// Matches by object identity and removes the first match only. An object that is not in the list
// changes nothing and gives false.
bool EnemyWave::RemoveEnemyFromWave(SceneObject* g) {
    auto it = std::find_if(EnemyList.begin(), EnemyList.end(),
                           [g](const Ref<SceneObject>& e) { return e.get() == g; });
    if (it == EnemyList.end()) return false;
    EnemyList.erase(it);
    return true;
}

void Waves_Info::describe(TypeBuilder<Waves_Info>& t) {
    t.field("Waves", &Waves_Info::Waves)
        .field("NumOf_MaxAttackers", &Waves_Info::NumOf_MaxAttackers)
        .field("levelType", &Waves_Info::levelType);
}

void EnemyWave_System::describe(TypeBuilder<EnemyWave_System>& t) {
    t.field("current_LevelNumber", &EnemyWave_System::current_LevelNumber)
        .field("totalEnemiesInThis_Wave", &EnemyWave_System::totalEnemiesInThis_Wave)
        .field("totalEnemies_This_Level", &EnemyWave_System::totalEnemies_This_Level)
        .field("currentWave", &EnemyWave_System::currentWave)
        .field("totalEnemies_Left_InLevel", &EnemyWave_System::totalEnemies_Left_InLevel)
        .field("totalEnemiesLeft_IN_Wave", &EnemyWave_System::totalEnemiesLeft_IN_Wave)
        .field("MaxAttackers_In_Level", &EnemyWave_System::MaxAttackers_In_Level)
        .field("enemies_Spawned", &EnemyWave_System::enemies_Spawned)
        .field("Enemy_Spawn_Points", &EnemyWave_System::Enemy_Spawn_Points)
        .field("LEVELS", &EnemyWave_System::LEVELS)
        .field("Enemy_Prefabs", &EnemyWave_System::Enemy_Prefabs)
        .field("Level_Complete_Bar", &EnemyWave_System::Level_Complete_Bar)
        .field("Joystick", &EnemyWave_System::Joystick)
        .field("ingameguiScript", &EnemyWave_System::ingameguiScript)
        .field("_Camera", &EnemyWave_System::_Camera)
        .field("EnemySpawned", &EnemyWave_System::EnemySpawned)
        .op("Check_For_EnemySpawn", &EnemyWave_System::Check_For_EnemySpawn)
        .op("SPAWN_ENEMY", &EnemyWave_System::SPAWN_ENEMY)
        .op("make_game_win", &EnemyWave_System::make_game_win)
        .op("SetEnemyTactics", &EnemyWave_System::SetEnemyTactics);
}

// Null when the level number lies outside LEVELS, so callers test the result. checkLevelData
// dereferences it directly and may run only after that test.
const Waves_Info* EnemyWave_System::levelData() const {
    if (current_LevelNumber < 0 || current_LevelNumber >= static_cast<int>(LEVELS.size())) return nullptr;
    return &LEVELS[static_cast<size_t>(current_LevelNumber)];
}

void EnemyWave_System::onCreate() {
    const int chosen = progression::game_data::Instance()->level_no;
    // Numbers above the authored range replay a random level instead. The + 1 is there because the
    // upper bound of the draw is exclusive, so kReplayHighest itself can come up.
    current_LevelNumber =
        chosen <= kHighestAuthoredLevel ? chosen : Random::range(kReplayLowest, kReplayHighest + 1);
    const Waves_Info* level = levelData();
    if (!level || level->Waves.empty()) {
        Log::error(kModule, "EnemyWave_System on \"" + object().name() + "\" has no waves for level " +
                                std::to_string(current_LevelNumber) + " (LEVELS has " +
                                std::to_string(LEVELS.size()) + " entries); no enemies are created");
        return;
    }
    // Set only when the level has at least one wave. Until then Check_For_EnemySpawn creates
    // nothing and onUnitDestroy leaves the wave counters alone.
    ready_ = true;
    checkLevelData();

    currentWave = 0;
    MaxAttackers_In_Level = level->NumOf_MaxAttackers;
    // front() is valid because an empty Waves has already returned. Waves of 3 and 4 enemies start
    // the wave counters at 3 and the level counters at 7.
    totalEnemiesInThis_Wave = totalEnemiesLeft_IN_Wave = level->Waves.front().NumOfEnemies_In_Wave;
    totalEnemies_This_Level = totalEnemies_Left_InLevel = quotaSum(level->Waves);

    enemies_Spawned = 0;
    hideHandPointer();
    if (!ingameguiScript) ingameguiScript = world().findWithTag(tags::ingamegui);
    SceneObject* rig = _Camera.get();
    CameraFollow* follow = rig ? rig->getComponent<CameraFollow>() : world().findObjectOfType<CameraFollow>();
    // Has to precede the first spawn, which draws from this list. Without a CameraFollow the list
    // from scene data stays in use.
    if (follow)
        Enemy_Spawn_Points = follow->Position_For_Enemy;
    else
        Log::error(kModule, "EnemyWave_System finds no CameraFollow to take the enemy spawn points from");

    Check_For_EnemySpawn(true);
    schedule("SetEnemyTactics", kTacticsDelaySeconds);
}

void EnemyWave_System::checkLevelData() const {
    // A first group larger than a wave's quota creates enemies the wave does not count: their deaths
    // would be counted against the next wave.
    const Waves_Info& level = *levelData();
    if (level.NumOf_MaxAttackers < 1)
        Log::warning(kModule, "level " + std::to_string(current_LevelNumber) + " has NumOf_MaxAttackers " +
                                  std::to_string(level.NumOf_MaxAttackers) +
                                  ": its waves start with no enemy");
    // With a group of 3 and a quota of 2, two deaths end the wave and the third lowers the count
    // of the next one.
    for (size_t i = 0; i < level.Waves.size(); ++i)
        if (level.NumOf_MaxAttackers > level.Waves[i].NumOfEnemies_In_Wave)
            Log::warning(kModule, "level " + std::to_string(current_LevelNumber) + ", wave " +
                                      std::to_string(i) + ": the first group of " +
                                      std::to_string(level.NumOf_MaxAttackers) +
                                      " is larger than the wave's " +
                                      std::to_string(level.Waves[i].NumOfEnemies_In_Wave) + " enemies");
}

void EnemyWave_System::onActivate() {
    // Subscribed only while the component is active, so deaths at other times do not reach the
    // counters.
    fighters::EnemyActions::OnUnitDestroy.subscribe(*this, &EnemyWave_System::onUnitDestroy);
}

void EnemyWave_System::onDeactivate() {
    fighters::EnemyActions::OnUnitDestroy.unsubscribe(*this);
}

// Pr_Once asks for the opening group of a wave, otherwise for one replacement. With a quota of 5
// and NumOf_MaxAttackers 2, two enemies open the wave, the first three deaths bring one each, the
// fourth brings none because 5 have been created, and the fifth ends the wave.
void EnemyWave_System::Check_For_EnemySpawn(bool Pr_Once) {
    const Waves_Info* level = levelData();
    if (!ready_ || !level) return;
    // A group of one takes the path below instead, where the wave index and the quota are checked
    // as for a replacement.
    if (Pr_Once && level->NumOf_MaxAttackers != 1) {
        for (int i = 0; i < level->NumOf_MaxAttackers; ++i) SPAWN_ENEMY();
        return;
    }
    if (currentWave < 0 || currentWave >= static_cast<int>(level->Waves.size())) return;
    if (enemies_Spawned != level->Waves[static_cast<size_t>(currentWave)].NumOfEnemies_In_Wave) SPAWN_ENEMY();
}

void EnemyWave_System::SPAWN_ENEMY() {
    ++enemies_Spawned;
    SceneObject* enemy = spawnAtRandomPoint(world(), Enemy_Spawn_Points, Enemy_Prefabs, "EnemyWave_System");
    if (!enemy) return;
    // The enemy waits for the countdown or the wave logic to let it fight.
    setAI(enemy, false);
    EnemySpawned = enemy;
    if (Trace::on()) Trace::write("spawn", object().name(), enemy->name(), nlohmann::json(currentWave));
}

void EnemyWave_System::onUnitDestroy(SceneObject& /*g*/) {
    // Placed ahead of the ready_ check, so the controls come back and the kill is counted even in
    // a level without wave data.
    releaseGrabbedControls(Joystick.get(), ingameguiScript.get());
    *GameManager::total_enemies_killed += 1;
    if (!ready_) return;  // without level data there is no wave to count against
    --totalEnemies_Left_InLevel;
    --totalEnemiesLeft_IN_Wave;
    // Uses the level's counters rather than the wave's, so the bar does not fall back when a wave
    // begins: 7 enemies with 2 left fill 5/7 of it.
    fillLevelBar(Level_Complete_Bar.get(), totalEnemies_This_Level, totalEnemies_Left_InLevel);

    // While the wave still has enemies to be killed, a death leads to one replacement at most.
    if (totalEnemiesLeft_IN_Wave >= 1) {
        Check_For_EnemySpawn(false);
        return;
    }
    const Waves_Info* level = levelData();
    if (!level) return;
    const int waveCount = static_cast<int>(level->Waves.size());
    // In the last wave there is nothing to move on to; the win is scheduled when the level's count
    // reaches exactly 0.
    if (currentWave >= waveCount - 1) {
        if (totalEnemies_Left_InLevel == 0) schedule("make_game_win", kWinDelaySeconds);
        return;
    }
    // Reset along with the move to the next wave, because the quota check compares this count with
    // the quota of currentWave.
    enemies_Spawned = 0;
    ++currentWave;
    totalEnemiesInThis_Wave = totalEnemiesLeft_IN_Wave =
        level->Waves[static_cast<size_t>(currentWave)].NumOfEnemies_In_Wave;
    // Without a hand pointer the new wave waits for the player to walk into the next area trigger.
    if (hasHandPointer()) Check_For_EnemySpawn(true);
}

// Only raises the shared flag; onUnitDestroy schedules this call by name after the last counted
// death.
void EnemyWave_System::make_game_win() {
    *GameManager::waves_completed = true;
}

// Forwards to the static function of EnemyManager; onCreate schedules it by this name once the
// first group has been requested.
void EnemyWave_System::SetEnemyTactics() {
    fighters::EnemyManager::SetEnemyTactics();
}

bool EnemyWave_System::hasHandPointer() const {
    // Searched anew on each call, so the answer follows the objects now in the world.
    return world().findObjectOfType<HandPointer>() != nullptr;
}

void EnemyWave_System::hideHandPointer() {
    // A level without a hand pointer is a normal case and needs no message.
    if (auto* pointer = world().findObjectOfType<HandPointer>()) pointer->DeActivateHandPointer();
}

}  // namespace sb::level
