/*
 * Plays a timed countdown and then hands control to the fighters. Call321 starts a named routine
 * that shows four signs in turn and ends in letTheFightBegin. That step reaches the player and the
 * interface through game_starter and the enemy through EnemyWave_System, so both must have spawned
 * their fighters before the last sign goes off.
 */
#include "game/level/refree_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/player_movement.hpp"
#include "game/level/enemy_wave_system.hpp"
#include "game/level/game_starter.hpp"
#include "game/level/set_active.hpp"

namespace sb::level {

namespace {
constexpr const char* kModule = "LEVEL";
}  // namespace

void RefreeController::describe(TypeBuilder<RefreeController>& t) {
    t.field("_GameStarter", &RefreeController::_GameStarter)
        .field("EnemyWaveSystem", &RefreeController::EnemyWaveSystem)
        .field("_3", &RefreeController::_3)
        .field("_2", &RefreeController::_2)
        .field("_1", &RefreeController::_1)
        .field("_Go", &RefreeController::_Go)
        .op("Call321", &RefreeController::Call321);
}

void RefreeController::Call321() {
    // The referee's animation may call again: one countdown runs at a time.
    if (isRoutineRunning("Call321")) return;
    startRoutine("Call321", countdown());
}

Routine RefreeController::countdown() {
    co_await realSeconds(kSignSeconds);
    const Ref<SceneObject>* signs[] = {&_3, &_2, &_1, &_Go};
    // The signs come on 1, 2, 3 and 4 seconds after the start. An empty reference shows nothing
    // but still takes its second, so the timing stays the same.
    for (const Ref<SceneObject>* sign : signs) {
        setActive(*sign, true);
        if (Trace::on() && *sign) Trace::write("countdown", object().name(), (*sign)->name(), {});
        co_await realSeconds(kSignSeconds);
        setActive(*sign, false);
    }
    letTheFightBegin();
}

void RefreeController::letTheFightBegin() {
    game_starter* starter = _GameStarter ? _GameStarter->getComponent<game_starter>() : nullptr;
    // Only the starter is required: without it nothing is switched on, whereas a missing player,
    // panel, joystick or enemy is passed over.
    if (!starter) {
        Log::error(kModule, "RefreeController on \"" + object().name() +
                                "\" has no _GameStarter with a game_starter; the fight cannot start");
        return;
    }
    if (starter->PlayerSpawned)
        if (auto* movement = starter->PlayerSpawned->getComponent<fighters::PlayerMovement>())
            movement->setEnabled(true);
    setActive(starter->ingame_panel, true);
    setActive(starter->JoyStick, true);

    EnemyWave_System* waves = EnemyWaveSystem ? EnemyWaveSystem->getComponent<EnemyWave_System>() : nullptr;
    if (waves && waves->EnemySpawned)
        if (auto* ai = waves->EnemySpawned->getComponent<fighters::EnemyAI>()) ai->enableAI = true;
}

}  // namespace sb::level
