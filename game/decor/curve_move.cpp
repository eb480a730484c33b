/*
 * Remembers the resting place at creation; each set-up then hides the follow-up objects and shifts
 * the object away, and onFrame steps it back. incrementStep links the two: setUp zeroes it and
 * onFrame stops moving once it reaches 1.
 */
#include "game/decor/curve_move.hpp"

#include <glm/glm.hpp>

#include "engine/core/world.hpp"

#include "game/decor/transition_steps.hpp"

namespace sb::decor {

namespace {

constexpr float kSlideFollowUpAt = 0.4f;

}  // namespace

void curveMove::describe(TypeBuilder<curveMove>& t) {
    t.field("next_obj", &curveMove::next_obj).field("once", &curveMove::once);
}

void curveMove::onCreate() {
    thisTransform = &transform();
    // Read before any setUp shifts the object, so every run heads for the same place.
    targetToReach = thisTransform->position();
}

void curveMove::setUp(bool) {
    once = false;
    setAllActive(next_obj, false);
    if (QuickSlideOnEnable) {
        slideBy(*thisTransform, quickSlideDistance);
        incrementStep = 0.0f;
    }
}

void curveMove::onFrame() {
    // Tested before the finish check, so a step from 0.35 straight past 1 still shows the
    // follow-ups on the next frame.
    if (incrementStep >= kSlideFollowUpAt && !once) {
        once = true;
        setAllActive(next_obj, true);
    }
    if (incrementStep >= 1.0f) return;
    glm::vec3 position = thisTransform->position();
    advance(position, targetToReach, incrementStep, curve, clock(), kLowTimeLimit, kSlideFixedStep,
            speed * clock().frameTime);
    thisTransform->setPosition(position);
}

}  // namespace sb::decor
