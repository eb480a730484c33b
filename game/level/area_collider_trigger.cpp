#include "game/level/area_collider_trigger.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/level/enemy_wave_system.hpp"
#include "game/level/hand_pointer.hpp"
#include "game/level/placed_enemy_wave_system.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"

namespace sb::level {

void AreaColliderTrigger::describe(TypeBuilder<AreaColliderTrigger>& t) {
    t.field("EnemyWaveSystem", &AreaColliderTrigger::EnemyWaveSystem)
        .field("Next_Colliser", &AreaColliderTrigger::Next_Colliser)
        .field("Wave_System", &AreaColliderTrigger::Wave_System);
}

void AreaColliderTrigger::onFirstFrame() {
    if (SceneObject* holder = world().findWithTag(tags::wavesystem))
        Wave_System = holder->getComponent<EnemyWave_System>();
}

void AreaColliderTrigger::onTriggerEnter(Collider& other) {
    // The trigger is destroyed at the end of the frame; a second collider of the player entering in
    // the same step must not start the wave again.
    if (fired_ || other.object().tag() != tags::Player) return;
    fired_ = true;
    if (Wave_System) {
        Wave_System->Check_For_EnemySpawn(true);
        if (auto* pointer = world().findObjectOfType<HandPointer>()) pointer->DeActivateHandPointer();
    } else if (EnemyWaveSystem) {
        if (auto* older = EnemyWaveSystem->getComponent<level::EnemyWaveSystem>()) older->nextWave();
    }
    world().destroy(object());
}

}  // namespace sb::level
