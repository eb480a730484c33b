/*
 * Turns a hit into effects at the prop's position, in a fixed order: sound, broken version, item
 * drop and finally removal. Each step depends on its own field, so an unset one is skipped without
 * stopping the rest. With destroyOnHit off the prop stays, and every further hit runs the whole
 * sequence again.
 */
#include "game/fighters/breakable_object.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/layers.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/fighters/sound_effects.hpp"

namespace sb::fighters {
namespace {

constexpr float kDropUpSpeed = 8.0f;

}  // namespace

void BreakableObject::describe(TypeBuilder<BreakableObject>& t) {
    t.field("hitSFX", &BreakableObject::hitSFX)
        .field("destroyedGO", &BreakableObject::destroyedGO)
        .field("orientToImpactDir", &BreakableObject::orientToImpactDir)
        .field("spawnItem", &BreakableObject::spawnItem)
        .field("spawnChance", &BreakableObject::spawnChance)
        .field("destroyOnHit", &BreakableObject::destroyOnHit)
        .implements<IDamagable<DamageObject>>();
}

void BreakableObject::onFirstFrame() {
    object().setLayer(Layers::index("DestroyableObject"));
}

void BreakableObject::Hit(DamageObject& d) {
    const glm::vec3 here = transform().position();
    if (!hitSFX.empty()) SoundEffects::PlaySFXAtPosition(hitSFX, here);
    if (destroyedGO) {
        SceneObject* broken = world().instantiate(*destroyedGO, here, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        SceneObject* attacker = d.inflictor.get();
        // Without a known attacker the broken version keeps the unrotated pose it was created
        // with.
        if (broken && orientToImpactDir && attacker) {
            // Looking along world forward, or back along it when the attacker stands at smaller x.
            const bool attackerLeft = attacker->transform().position().x < here.x;
            // The half turn about y swaps forward for back: an attacker at x 2 and a prop at x 5
            // give the turn, while equal x gives none.
            broken->transform().setRotation(attackerLeft
                                                ? glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))
                                                : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    // The comparison is strict, so a chance of 0 drops nothing, even on a roll of 0.
    if (spawnItem && static_cast<float>(Random::range(0, 100)) < spawnChance) {
        if (SceneObject* item = world().instantiate(*spawnItem, here, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
            if (auto* body = item->getComponent<PhysicsBody>())
                body->velocity = glm::vec3(0.0f, kDropUpSpeed, 0.0f);
    }
    if (destroyOnHit) world().destroy(object());
}

}  // namespace sb::fighters
