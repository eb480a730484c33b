#include "game/level/grab_combo_button_handler.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/player_combat.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

void GrabComboButtonHandler::describe(TypeBuilder<GrabComboButtonHandler>& t) {
    t.op("isPlayerHoldingAnEnemy", &GrabComboButtonHandler::isPlayerHoldingAnEnemy);
}

bool GrabComboButtonHandler::isPlayerHoldingAnEnemy() const {
    // The fighter may arrive after this button's first frame (level 1 opens with a scripted run).
    const fighters::PlayerCombat* combat = Player ? Player->getComponent<fighters::PlayerCombat>() : nullptr;
    if (!combat)
        if (SceneObject* tagged = world().findWithTag(tags::Player))
            combat = tagged->getComponent<fighters::PlayerCombat>();
    return combat && combat->holdsAnEnemy();
}

}  // namespace sb::level
