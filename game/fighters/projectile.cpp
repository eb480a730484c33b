/*
 * Launches a projectile along world x and delivers its attack record to enemies and players it
 * enters. onFirstFrame fixes velocity and rotation from the direction given by the spawner, and
 * onTriggerEnter then hands over currentDamage(), which prefers a record set through SetDamage to
 * the projectile's own. Objects with other tags are ignored. Without destroyOnHit the projectile
 * flies on after a hit and can hit again.
 */
#include "game/fighters/projectile.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/model_visibility.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {

void Projectile::describe(TypeBuilder<Projectile>& t) {
    t.field("speed", &Projectile::speed)
        .field("direction", &Projectile::direction)
        .field("destroyOnHit", &Projectile::destroyOnHit)
        .field("EffectOnSpawn", &Projectile::EffectOnSpawn)
        .field("damage", &Projectile::damage);
}

void Projectile::onFirstFrame() {
    // Set once, so a later change of speed or direction does not alter the flight.
    if (auto* body = getComponent<PhysicsBody>())
        body->velocity = glm::vec3(speed * facingSign(direction), 0.0f, 0.0f);
    if (auto* collider = getComponent<Collider>()) collider->isTrigger = true;
    // Right turns the model by half a circle about the vertical axis; the other values leave it
    // unrotated.
    const float yaw = direction == DIRECTION::Right ? glm::pi<float>() : 0.0f;
    transform().setRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    if (const TemplateDef* effect = EffectOnSpawn.get())
        world().instantiate(*effect, transform().position(), glm::quat(1, 0, 0, 0));
}

void Projectile::onTriggerEnter(Collider& other) {
    SceneObject& target = other.object();
    if (target.tag() == tags::Enemy) {
        const auto* enemy = target.getComponent<EnemyAI>();
        if (modelVisible(enemy ? enemy->mesh.get() : nullptr))
            if (auto* damagable = target.getInterface<IDamagable<DamageObject>>())
                damagable->Hit(currentDamage());
        // Outside the visibility test: an enemy whose model is not visible takes no hit but still
        // uses up the projectile.
        if (destroyOnHit) world().destroy(object());
        return;
    }
    if (target.tag() == tags::Player) {
        if (auto* damagable = target.getInterface<IDamagable<DamageObject>>())
            damagable->Hit(currentDamage());
        if (destroyOnHit) {
            // When the projectile ends on a player, every enemy's AI is switched back on before it
            // is destroyed.
            for (SceneObject* o : world().findAllWithTag(tags::Enemy))
                if (auto* enemy = o->getComponent<EnemyAI>()) enemy->enableAI = true;
            world().destroy(object());
        }
    }
}

}  // namespace sb::fighters
