/*
 * Turns a unit's death into a dropped item, using a routine because the throw has to wait for a
 * physics step after the item is created.
 */
#include "game/fighters/spawn_item_on_destroy.hpp"

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_body.hpp"

namespace sb::fighters {

void SpawnItemOnDestroy::describe(TypeBuilder<SpawnItemOnDestroy>& t) {
    t.field("itemToSpawn", &SpawnItemOnDestroy::itemToSpawn)
        .field("SpawnOffset", &SpawnItemOnDestroy::SpawnOffset)
        .field("spawnUpForce", &SpawnItemOnDestroy::spawnUpForce)
        .op("Death", &SpawnItemOnDestroy::Death);
}

void SpawnItemOnDestroy::Death() {
    // spawnItem dereferences the template without a test, so it must not start without one.
    if (itemToSpawn) startRoutine("spawnItem", spawnItem());
}

Routine SpawnItemOnDestroy::spawnItem() {
    Ref<SceneObject> item = world().instantiate(*itemToSpawn, transform().position() + SpawnOffset,
                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    co_await nextPhysicsStep();
    // The item may be destroyed during the wait, so it is looked up again through its Ref.
    if (SceneObject* spawned = item.get())
        if (auto* body = spawned->getComponent<PhysicsBody>())
            body->velocity = glm::vec3(0.0f, spawnUpForce, 0.0f);
}

}  // namespace sb::fighters
