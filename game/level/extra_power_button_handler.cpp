/*
 * Narrows down step by step whether the button may be used: the number of objects tagged Enemy,
 * then that one enemy's health, then its visible model, and last awayFromEdges(). The base class
 * gets the result through usable().
 */
#include "game/level/extra_power_button_handler.hpp"

#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/health_system.hpp"
#include "game/fighters/model_visibility.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

void ExtraPowerButtonHandler::describe(TypeBuilder<ExtraPowerButtonHandler>& t) {
    t.field("mesh", &ExtraPowerButtonHandler::mesh)
        .op("IS_One_Enemy_In_Scene", &ExtraPowerButtonHandler::IS_One_Enemy_In_Scene);
}

bool ExtraPowerButtonHandler::IS_One_Enemy_In_Scene() const {
    const std::vector<SceneObject*> enemies = world().findAllWithTag(tags::Enemy);
    if (enemies.size() != 1) return false;
    const auto* health = enemies.front()->getComponent<fighters::HealthSystem>();
    // An enemy without a HealthSystem passes; only one that has it and is dead blocks the button.
    if (health && !health->isAlive()) return false;
    if (!fighters::modelVisible(enemies.front())) return false;
    return awayFromEdges();
}

}  // namespace sb::level
