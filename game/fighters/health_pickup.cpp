/*
 * Compares the distance to each known player after the frame's updates; the first one in range is
 * healed, the effect and sound are started and the pack's object is destroyed.
 */
#include "game/fighters/health_pickup.hpp"

#include <glm/geometric.hpp>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/health_system.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {

void HealthPickup::describe(TypeBuilder<HealthPickup>& t) {
    t.field("RestoreHP", &HealthPickup::RestoreHP)
        .field("pickupSFX", &HealthPickup::pickupSFX)
        .field("pickupEffect", &HealthPickup::pickupEffect)
        .field("pickUpRange", &HealthPickup::pickUpRange);
}

void HealthPickup::findPlayers() {
    for (SceneObject* player : world().findAllWithTag(tags::Player)) Players.emplace_back(player);
}

void HealthPickup::onFirstFrame() {
    findPlayers();
}

void HealthPickup::onAfterFrame() {
    // Keeps the pack from healing twice if this runs again after destroy() was requested.
    if (used_) return;
    if (Players.empty()) findPlayers();
    const glm::vec3 here = transform().position();
    for (const Ref<SceneObject>& ref : Players) {
        SceneObject* player = ref.get();
        // Height counts in the distance too, and the limit itself is outside: at exactly 1.0 with
        // a pickUpRange of 1.0 nothing happens.
        if (!player || glm::length(player->transform().position() - here) >= pickUpRange) continue;
        // A player without a HealthSystem still uses up the pack.
        if (auto* health = player->getComponent<HealthSystem>())
            health->AddHealth(RestoreHP);
        else
            Log::warning("FIGHTERS", "health pickup '" + object().name() + "': '" + player->name() +
                                         "' has no HealthSystem to heal");
        if (pickupEffect) world().instantiate(*pickupEffect, here, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (!pickupSFX.empty()) SoundEffects::PlaySFXAtPosition(pickupSFX, here);
        used_ = true;
        world().destroy(object());
        // One pack serves one player, the first in list order rather than the nearest.
        return;
    }
}

}  // namespace sb::fighters
