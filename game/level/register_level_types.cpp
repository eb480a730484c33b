/*
 * Makes the level's types known to the reflection system in one pass. Registrars for the engine's
 * physics, animation, render and UI types and for the fighters run first, and the level's own
 * types follow through typeOf. A new component or record that scene data should name needs its own
 * call here.
 */
#include "game/level/register_level_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/physics/register_types.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/ui_types.hpp"

#include "game/fighters/register_fighter_types.hpp"
#include "game/level/air_strike_movement.hpp"
#include "game/level/allow_power_punch.hpp"
#include "game/level/area_collider_trigger.hpp"
#include "game/level/array_class_of_trans.hpp"
#include "game/level/array_start_pos.hpp"
#include "game/level/cam_controller.hpp"
#include "game/level/cam_shake.hpp"
#include "game/level/cam_slow_motion_delay.hpp"
#include "game/level/camera_follow.hpp"
#include "game/level/camera_follow_cut.hpp"
#include "game/level/camera_follow_cutscene.hpp"
#include "game/level/camera_follow_rotate.hpp"
#include "game/level/camera_shake_effect.hpp"
#include "game/level/camerarotate.hpp"
#include "game/level/class_of_trans.hpp"
#include "game/level/cut_scene_controller.hpp"
#include "game/level/cutscenetemp.hpp"
#include "game/level/demo_script.hpp"
#include "game/level/enemy_wave_system.hpp"
#include "game/level/extra_power_button_handler.hpp"
#include "game/level/fade_manager_f.hpp"
#include "game/level/fader_controller.hpp"
#include "game/level/fire_base_script.hpp"
#include "game/level/fire_collision_forward_script.hpp"
#include "game/level/fire_constant_base_script.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/game_settings.hpp"
#include "game/level/game_starter.hpp"
#include "game/level/grab_combo_button_handler.hpp"
#include "game/level/hand_pointer.hpp"
#include "game/level/kill_box.hpp"
#include "game/level/level_init.hpp"
#include "game/level/make_enemy_move_other_side.hpp"
#include "game/level/move_enemy_on_wall.hpp"
#include "game/level/placed_enemy_wave_system.hpp"
#include "game/level/player_spawn_point.hpp"
#include "game/level/refree_controller.hpp"
#include "game/level/smooth_follow.hpp"
#include "game/level/tiling_floor_trigger.hpp"
#include "game/level/time_controller.hpp"
#include "game/level/time_controller_for_freez.hpp"
#include "game/level/time_controller_sword_attack.hpp"
#include "game/level/ui_fader.hpp"
#include "game/level/ui_manager.hpp"

namespace sb::level {

void registerLevelTypes() {
    // Fields of these types name colliders and curves; the shakes drive cameras.
    registerPhysicsTypes();
    registerAnimTypes();
    registerRenderTypes();
    registerUiTypes();
    // Level types build on fighter types: TilingFloorTrigger has a fighters::DIRECTION field, and
    // EnemyWaveSystem declares that it implements a fighters interface.
    fighters::registerFighterTypes();
    // GameSettings is a stored record and not a scene component, so it needs a resource kind as
    // well as the type registered next.
    registerGameSettingsKind();
    // Here and below the result of typeOf is dropped: the call is made for its effect of
    // registering the type.
    typeOf<GameSettings>();
    typeOf<CameraFollow>();
    typeOf<CamShake>();
    typeOf<CameraShakeEffect>();
    typeOf<CamSlowMotionDelay>();
    typeOf<CamController>();
    typeOf<CameraFollowCut>();
    typeOf<CameraFollowCutscene>();
    typeOf<CameraFollowRotate>();
    typeOf<SmoothFollow>();
    typeOf<camerarotate>();
    typeOf<GameManager>();
    typeOf<Fade_Manager_F>();
    typeOf<UIManager>();
    typeOf<UI_Screen>();
    typeOf<UIFader>();
    typeOf<KillBox>();
    typeOf<LevelInit>();
    typeOf<TilingFloorTrigger>();
    // The marker's template name is not read by the level starter, but scene data that holds the
    // marker still names its type.
    typeOf<PlayerSpawnPoint>();
    // This is the element type of EnemyWaveSystem's EnemyWaves field, so wave lists in scene data
    // depend on it as well.
    typeOf<EnemyWave>();
    typeOf<Waves_Info>();
    // This and the next line register two different classes whose names differ by an underscore.
    // RefreeController looks for EnemyWave_System, while EnemyWaveSystem is the variant with
    // placed enemies and area colliders, so neither line can stand in for the other.
    typeOf<EnemyWave_System>();
    typeOf<EnemyWaveSystem>();
    typeOf<HandPointer>();
    typeOf<AreaColliderTrigger>();
    typeOf<SkyMaterial>();
    typeOf<game_starter>();
    // Besides its fields this type describes the Call321 op, the entry point used by the referee's
    // animation.
    typeOf<RefreeController>();
    registerAudioTypes();
    typeOf<CutSceneController>();
    typeOf<cutscenetemp>();
    typeOf<FaderController>();
    typeOf<MakeEnemy_MoveOther_Side>();
    typeOf<Move_Enemy_On_Wall>();
    typeOf<array_start_pos>();
    typeOf<class_of_trans>();
    typeOf<array_class_of_trans>();
    typeOf<time_controller>();
    typeOf<time_controller_for_freez>();
    typeOf<TimeControllerSwordAttack>();
    typeOf<Allow_Power_Punch>();
    typeOf<ExtraPowerButtonHandler>();
    typeOf<GrabComboButtonHandler>();
    typeOf<DemoScript>();
    typeOf<FireBaseScript>();
    typeOf<FireConstantBaseScript>();
    typeOf<FireCollisionForwardScript>();
    typeOf<air_strike_movement>();
}

}  // namespace sb::level
