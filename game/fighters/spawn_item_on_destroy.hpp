// Drops an item where a unit dies: created a little above it and thrown up once the physics has seen it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_data.hpp"

namespace sb::fighters {

class SpawnItemOnDestroy : public Component {
    REFLECT_TYPE(SpawnItemOnDestroy, Component)
  public:
    Asset<TemplateDef> itemToSpawn;
    glm::vec3 SpawnOffset{0.0f, 1.5f, 0.0f};  // from the unit's position
    float spawnUpForce = 5.0f;                // upward speed given to the item's body

    static void describe(TypeBuilder<SpawnItemOnDestroy>& t);
    // Receiver of "Death" from the health component.
    void Death();

  private:
    Routine spawnItem();
};

}  // namespace sb::fighters
