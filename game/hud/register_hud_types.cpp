/*
 * Makes the level interface's component types known to the type system, after the interface and
 * level types they build on. The results of typeOf are discarded, so the calls matter only for
 * their effect.
 */
#include "game/hud/register_hud_types.hpp"

#include "engine/ui/ui_types.hpp"

#include "game/hud/combo_counter.hpp"
#include "game/hud/header_panel.hpp"
#include "game/hud/ingame_gui.hpp"
#include "game/hud/ingame_player_image_name.hpp"
#include "game/hud/store_item_controller.hpp"
#include "game/hud/switch_controls.hpp"
#include "game/hud/tutorial.hpp"
#include "game/hud/ui_hud_health_bar.hpp"
#include "game/level/register_level_types.hpp"

namespace sb::hud {

void registerHudTypes() {
    // The canvas's fields name interface elements and the level's outcome component.
    registerUiTypes();
    // Kept ahead of the HUD types below, since IngameGui has a field that refers to
    // level::GameManager.
    level::registerLevelTypes();
    typeOf<IngameGui>();
    typeOf<store_item_controller>();
    typeOf<Ingame_Player_Image_Name>();
    typeOf<tutorial>();
    typeOf<header_panel>();
    typeOf<UIHUDHealthBar>();
    typeOf<SwitchControls>();
    typeOf<ComboCounter>();
}

}  // namespace sb::hud
