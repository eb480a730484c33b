#include "game/fighters/register_fighter_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/state_behaviour.hpp"
#include "engine/ui/ui_types.hpp"

#include "game/fighters/fighter_types.hpp"
#include "game/fighters/health_system.hpp"

namespace sb::fighters {

void registerFighterTypes() {
    // Fields of these types name controllers, clips, sprites and interface controls.
    registerAnimTypes();
    registerUiTypes();
    typeOf<DamageObject>();
    StateBehaviours::add<StateMachineFunctions>();
    typeOf<UnitState>();
    typeOf<HealthSystem>();
    typeOf<UIHUDHealthBar>();
}

}  // namespace sb::fighters
