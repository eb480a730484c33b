/*
 * Runs the level as a sequence of waves. The first frame starts wave zero; from then on progress
 * is driven by OnUnitDestroy, and each destroyed unit lowers both the current wave's count and the
 * level's. While the wave has units left, another enemy may be spawned; at zero its area collider
 * is turned into a trigger, and nextWave starts the following wave. When the level's count runs
 * out, the win flag is set instead. The totals are set in onActivate, so that has to run before
 * the first kill is counted.
 */
#include "game/level/placed_enemy_wave_system.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"

#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/fighters/unit_state.hpp"
#include "game/level/area_collider_trigger.hpp"
#include "game/level/camera_follow.hpp"
#include "game/level/enemy_wave_steps.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hand_pointer.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"

namespace sb::level {

namespace {

constexpr const char* kModule = "LEVEL";

}  // namespace

void EnemyWaveSystem::describe(TypeBuilder<EnemyWaveSystem>& t) {
    t.field("MaxAttackers", &EnemyWaveSystem::MaxAttackers)
        .field("EnemyWaves", &EnemyWaveSystem::EnemyWaves)
        .field("currentWave", &EnemyWaveSystem::currentWave)
        .field("activateSlowMotionOnLastHit", &EnemyWaveSystem::activateSlowMotionOnLastHit)
        .field("effectDuration", &EnemyWaveSystem::effectDuration)
        .field("loadNewLevel", &EnemyWaveSystem::loadNewLevel)
        .field("levelName", &EnemyWaveSystem::levelName)
        .field("Enemy_Spawn_Points", &EnemyWaveSystem::Enemy_Spawn_Points)
        .field("Enemy_Prefabs", &EnemyWaveSystem::Enemy_Prefabs)
        .field("total_Enemies_To_Be_Spawned_In_This_Level",
               &EnemyWaveSystem::total_Enemies_To_Be_Spawned_In_This_Level)
        .field("total_Enemies_in_this_level", &EnemyWaveSystem::total_Enemies_in_this_level)
        .field("Level_Complete_Bar", &EnemyWaveSystem::Level_Complete_Bar)
        .field("Joystick", &EnemyWaveSystem::Joystick)
        .field("ingameguiScript", &EnemyWaveSystem::ingameguiScript)
        .field("Waves_Spawned", &EnemyWaveSystem::Waves_Spawned)
        .op("SPAWN_ENEMY", &EnemyWaveSystem::SPAWN_ENEMY)
        .op("make_game_win", &EnemyWaveSystem::make_game_win)
        .op("SetEnemyTactics", &EnemyWaveSystem::SetEnemyTactics)
        .op("nextWave", &EnemyWaveSystem::nextWave)
        .implements<fighters::IEnemyAttackerLimit>();
}

void EnemyWaveSystem::onCreate() {
    if (!enabled()) return;
    for (EnemyWave& wave : EnemyWaves) {
        // Empty references have to go first, because the next loop dereferences each entry without
        // a test.
        std::erase_if(wave.EnemyList, [](const Ref<SceneObject>& e) { return !e; });
        for (const Ref<SceneObject>& enemy : wave.EnemyList) enemy->setActive(false);
    }
    // A player with a UnitState replaces any spawn points that came from scene data.
    if (SceneObject* player = world().findWithTag(tags::Player))
        if (auto* state = player->getComponent<fighters::UnitState>())
            Enemy_Spawn_Points = state->points_For_enemy;
}

void EnemyWaveSystem::onActivate() {
    if (!ingameguiScript) ingameguiScript = world().findWithTag(tags::ingamegui);
    if (!Level_Complete_Bar) Level_Complete_Bar = world().findWithTag(tags::level_bar);
    fighters::EnemyActions::OnUnitDestroy.subscribe(*this, &EnemyWaveSystem::onUnitDestroy);
    // Counted afresh on each activation, so switching the object off and on does not double them.
    total_Enemies_To_Be_Spawned_In_This_Level = total_Enemies_in_this_level = quotaSum(EnemyWaves);
}

// Pairs with the subscription in onActivate, so kills are not counted while the component is
// inactive.
void EnemyWaveSystem::onDeactivate() {
    fighters::EnemyActions::OnUnitDestroy.unsubscribe(*this);
}

void EnemyWaveSystem::onFirstFrame() {
    if (!Joystick) Joystick = world().findWithTag(tags::JoyStick);
    currentWave = 0;
    if (!validWave(0)) {
        Log::error(kModule, "EnemyWaveSystem on \"" + object().name() + "\" has no waves");
        return;
    }
    if (BoxCollider* area = EnemyWaves.front().AreaCollider.get()) {
        area->object().setActive(true);
        if (auto* follow = world().findObjectOfType<CameraFollow>()) follow->CurrentAreaCollider = area;
    }
    if (auto* pointer = world().findObjectOfType<HandPointer>()) pointer->ActivateHandPointer();
    startWave();
}

// Shared by the first frame and nextWave. The placed enemies were switched off in onCreate and
// wake only when their wave starts; any reference that has emptied since then is skipped.
void EnemyWaveSystem::startWave() {
    if (auto* pointer = world().findObjectOfType<HandPointer>()) pointer->DeActivateHandPointer();
    if (validWave(currentWave))
        for (const Ref<SceneObject>& enemy : EnemyWaves[static_cast<size_t>(currentWave)].EnemyList)
            if (enemy) enemy->setActive(true);
    SPAWN_ENEMY();
    schedule("SetEnemyTactics", EnemyWave_System::kTacticsDelaySeconds);
}

void EnemyWaveSystem::SPAWN_ENEMY() {
    // Waves_Spawned starts at 1 by default and rises together with currentWave, so in a three-wave
    // level the third wave (currentWave 2, Waves_Spawned 3) adds nobody. A wave with one unit or
    // none left adds nobody either.
    if (Waves_Spawned >= static_cast<int>(EnemyWaves.size()) || !validWave(currentWave) ||
        EnemyWaves[static_cast<size_t>(currentWave)].NumOfEnemies_In_Wave <= 1)
        return;
    spawnAtRandomPoint(world(), Enemy_Spawn_Points, Enemy_Prefabs, "EnemyWaveSystem");
}

void EnemyWaveSystem::onUnitDestroy(SceneObject& g) {
    releaseGrabbedControls(Joystick.get(), ingameguiScript.get());
    *GameManager::total_enemies_killed += 1;
    // The global kill count has already gone up, so it includes units destroyed when no wave is
    // current.
    if (!validWave(currentWave)) return;
    EnemyWave& wave = EnemyWaves[static_cast<size_t>(currentWave)];
    wave.RemoveEnemyFromWave(&g);
    // The count drops for each destroyed unit, whether or not it was in the wave's list.
    --wave.NumOfEnemies_In_Wave;
    --total_Enemies_To_Be_Spawned_In_This_Level;
    fillLevelBar(Level_Complete_Bar.get(), total_Enemies_in_this_level,
                 total_Enemies_To_Be_Spawned_In_This_Level);
    // Tested before the wave's own count, so the kill that finishes the level leaves the camera,
    // the pointer and the area collider as they are.
    if (total_Enemies_To_Be_Spawned_In_This_Level <= 0) {
        make_game_win();
        return;
    }
    // Before the last wave, a wave of 3 gets a replacement after the first kill (2 left) but none
    // after the second (1 left).
    if (wave.NumOfEnemies_In_Wave != 0) {
        SPAWN_ENEMY();
        return;
    }
    // The wave is beaten: the camera moves on to the next area and the old one becomes the trigger
    // that starts the next wave when the player walks in.
    if (validWave(currentWave + 1))
        if (auto* follow = world().findObjectOfType<CameraFollow>())
            follow->CurrentAreaCollider = EnemyWaves[static_cast<size_t>(currentWave) + 1].AreaCollider;
    // The pointer stays on until startWave switches it off for the next wave.
    if (auto* pointer = world().findObjectOfType<HandPointer>()) pointer->ActivateHandPointer();
    if (BoxCollider* area = wave.AreaCollider.get()) {
        area->isTrigger = true;
        area->refreshShape();
        SceneObject& holder = area->object();
        // A trigger already on the holder is reused, so the component is not added twice.
        AreaColliderTrigger* trigger = holder.getComponent<AreaColliderTrigger>();
        if (!trigger) trigger = holder.addComponent<AreaColliderTrigger>();
        trigger->EnemyWaveSystem = &object();
    }
}

// After the last wave this does nothing. Both counters must move before startWave, because
// SPAWN_ENEMY reads them.
void EnemyWaveSystem::nextWave() {
    if (!validWave(currentWave + 1)) return;
    ++currentWave;
    ++Waves_Spawned;
    startWave();
}

void EnemyWaveSystem::make_game_win() {
    *GameManager::waves_completed = true;
}

void EnemyWaveSystem::SetEnemyTactics() {
    fighters::EnemyManager::SetEnemyTactics();
}

}  // namespace sb::level
