/*
 * Takes the current place as the target, shifts the object away from it and steps it back until
 * progress or distance says it has arrived.
 */
#include "game/decor/curve_move_disable.hpp"

#include <glm/glm.hpp>

#include "engine/core/world.hpp"

#include "game/decor/squared_distance.hpp"
#include "game/decor/transition_steps.hpp"

namespace sb::decor {

void curve_move_disable::describe(TypeBuilder<curve_move_disable>&) {}

void curve_move_disable::setUp(bool) {
    // Must come before slideBy, or the shifted place would become the target. With
    // QuickSlideOnEnable off the object already stands there, so its next frame switches it off.
    targetToReach = thisTransform->position();
    if (QuickSlideOnEnable) {
        slideBy(*thisTransform, quickSlideDistance);
        incrementStep = 0.0f;
    }
}

void curve_move_disable::onFrame() {
    glm::vec3 position = thisTransform->position();
    if (incrementStep >= 1.0f || squaredDistance(position, targetToReach) < kReachedSquared) {
        object().setActive(false);
        return;
    }
    advance(position, targetToReach, incrementStep, curve, clock(), kLowTimeLimit, kSlideFixedStep,
            speed * clock().frameTime);
    thisTransform->setPosition(position);
}

}  // namespace sb::decor
