/*
 * Small shared actions that tolerate gaps in scene data: empty references and empty template names
 * are passed over.
 */
#include "game/decor/transition_steps.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace sb::decor {

void setAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& o : objects)
        if (o) o->setActive(active);
}

void slideBy(Transform& t, const glm::vec3& ownAxesOffset) {
    // The rotation turns the offset out of the object's own axes: turned 90 degrees about z,
    // (-200, 0, 0) becomes (0, -200, 0).
    t.translate(t.rotation() * ownAxesOffset);
}

void spawnEffect(World& world, const std::string& templateName, const glm::vec3& at) {
    if (!templateName.empty()) world.instantiate(templateName, at);
}

}  // namespace sb::decor
