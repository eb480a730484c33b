/*
 * Registers the engine types and the fighters' types in one pass, so that content can name them.
 * Engine groups come first, then the attack record, the state behaviour and the components. The
 * results of the calls are dropped, as they are made for the registration alone. A new component
 * that content should name needs its own line here.
 */
#include "game/fighters/register_fighter_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/state_behaviour.hpp"
#include "engine/physics/register_types.hpp"
#include "engine/ui/ui_types.hpp"

#include "game/fighters/animator_script.hpp"
#include "game/fighters/breakable_object.hpp"
#include "game/fighters/control_glow.hpp"
#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/fighter_types.hpp"
#include "game/fighters/flicker_effect.hpp"
#include "game/fighters/health_pickup.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/hit_flash.hpp"
#include "game/fighters/input_manager.hpp"
#include "game/fighters/joy_stick_handler.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/player_movement.hpp"
#include "game/fighters/projectile.hpp"
#include "game/fighters/projectile_spawn_pos.hpp"
#include "game/fighters/simple_blob_shadow.hpp"
#include "game/fighters/spawn_item_on_destroy.hpp"
#include "game/fighters/state_machine_functions.hpp"
#include "game/fighters/time_to_live.hpp"
#include "game/fighters/training_dummy.hpp"
#include "game/fighters/ui_button.hpp"
#include "game/fighters/ui_button_events.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/fighters/unit_animator.hpp"
#include "game/fighters/unit_state.hpp"
#include "game/fighters/weapon.hpp"
#include "game/fighters/weapon_equip.hpp"
#include "game/fighters/weapon_pickup.hpp"

namespace sb::fighters {

// Call once the program starts up and before content is loaded, since types are looked up by name
// from then on.
void registerFighterTypes() {
    // Fields of these types name controllers, clips, sprites, interface controls, bodies and colliders.
    registerAnimTypes();
    registerUiTypes();
    registerPhysicsTypes();
    // A plain record, not a component; it comes before types such as Projectile that hold one as a
    // field.
    typeOf<DamageObject>();
    // Animation state behaviours go into their own registry, not through typeOf.
    StateBehaviours::add<StateMachineFunctions>();
    typeOf<UnitState>();
    registerTextAssetKind();
    typeOf<EnemyActions>();
    typeOf<EnemyAI>();
    typeOf<HealthSystem>();
    typeOf<InputManager>();
    typeOf<UIButton>();
    typeOf<ControlGlow>();
    // Registered ahead of PlayerMovement, which has a reference to a UIJoystick.
    typeOf<UIJoystick>();
    typeOf<Joy_Stick_Handler>();
    typeOf<UIButtonEvents>();
    typeOf<PlayerMovement>();
    // Weapon comes before PlayerCombat, which holds one as its gun.
    typeOf<Weapon>();
    typeOf<PlayerCombat>();
    typeOf<UnitAnimator>();
    typeOf<Projectile>();
    typeOf<ProjectileSpawnPos>();
    typeOf<AnimatorScript>();
    typeOf<WeaponPickup>();
    typeOf<HealthPickup>();
    typeOf<BreakableObject>();
    typeOf<SpawnItemOnDestroy>();
    typeOf<TrainingDummy>();
    typeOf<TimeToLive>();
    typeOf<FlickerEffect>();
    typeOf<HitFlash>();
    typeOf<SimpleBlobShadow>();
    typeOf<weapon_equip>();
}

}  // namespace sb::fighters
