/*
 * Gathers the registration of all the listed engine and game modules in one call. The engine's
 * groups go first and the game's modules follow, each naming its own types behind its own
 * function. A new module with reflected types needs its call added here.
 */
#include "game/register_game_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/physics/register_types.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/ui_types.hpp"

#include "game/decor/register_decor_types.hpp"
#include "game/fighters/register_fighter_types.hpp"
#include "game/hud/register_hud_types.hpp"
#include "game/level/register_level_types.hpp"
#include "game/localisation/register_localisation_types.hpp"
#include "game/progression/game_data.hpp"
#include "game/promotion/register_promotion_types.hpp"
#include "game/sandbox/register_sandbox_types.hpp"
#include "game/selection/register_selection_types.hpp"
#include "game/services/register_services_types.hpp"
#include "game/shell/register_shell_types.hpp"
#include "game/store/register_store_types.hpp"

namespace sb {

void registerGameTypes() {
    registerPhysicsTypes();
    registerAnimTypes();
    registerAudioTypes();
    // registerPromotionTypes calls this again later in the same pass, so registering the UI types
    // a second time has to be harmless.
    registerUiTypes();
    registerRenderTypes();
    sandbox::registerSandboxTypes();
    fighters::registerFighterTypes();
    level::registerLevelTypes();
    shell::registerShellTypes();
    hud::registerHudTypes();
    decor::registerDecorTypes();
    progression::registerProgressionTypes();
    localisation::registerLocalisationTypes();
    store::registerStoreTypes();
    selection::registerSelectionTypes();
    // Also makes the menu link record a resource kind, so this whole function must have run before
    // the "Links" content is read.
    promotion::registerPromotionTypes();
    services::registerServicesTypes();
}

}  // namespace sb
