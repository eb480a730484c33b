/*
 * Registers the component types of the selection screens in a single call, with the interface
 * types they build on.
 */
#include "game/selection/register_selection_types.hpp"

#include "engine/ui/ui_types.hpp"

#include "game/selection/characer_selection_env.hpp"
#include "game/selection/character_selection.hpp"
#include "game/selection/character_selection_player_anim.hpp"
#include "game/selection/character_selection_player_movement.hpp"
#include "game/selection/characters_lock_unlock.hpp"
#include "game/selection/give_level_no.hpp"
#include "game/selection/guns.hpp"
#include "game/selection/level_next_controller.hpp"
#include "game/selection/level_selection_locking.hpp"
#include "game/selection/mission_sel_locking.hpp"
#include "game/selection/rotating_characters.hpp"
#include "game/selection/set_level_no.hpp"
#include "game/selection/weapon_selection.hpp"

namespace sb::selection {

// The typeOf results are dropped, as the calls are made for their effect alone. A new selection
// component needs its header included above and its own line here to be registered with the
// others.
void registerSelectionTypes() {
    // Comes ahead of the components, several of which use types from engine/ui in their fields or
    // as handlers.
    registerUiTypes();
    typeOf<characer_selection_env>();
    typeOf<character_selection>();
    typeOf<character_selection_player_anim>();
    typeOf<character_selection_player_movement>();
    typeOf<characters_lock_unlock>();
    typeOf<RotatingCharacters>();
    typeOf<Weapon_selection>();
    typeOf<guns>();
    typeOf<level_selection_locking>();
    typeOf<SetLevelNo>();
    typeOf<GiveLevelNo>();
    typeOf<level_next_controller>();
    typeOf<mission_sel_locking>();
}

}  // namespace sb::selection
