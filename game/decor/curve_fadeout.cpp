/*
 * Fades a RawImage by changing only its alpha: setUp takes the image's current colour and derives
 * the goal from it, then onFrame moves the colour toward that goal until incrementStep reaches 1.
 */
#include "game/decor/curve_fadeout.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"

#include "game/decor/transition_steps.hpp"

namespace sb::decor {

namespace {

// A later run of the raw-image fade aims at 255 on the 0..1 scale, as its scene data expects.
constexpr float kLaterRunAlphaGoal = 255.0f;

}  // namespace

void curve_fadeout::describe(TypeBuilder<curve_fadeout>& t) {
    t.field("initial_color", &curve_fadeout::initial_color)
        .field("target_color", &curve_fadeout::target_color);
}

void curve_fadeout::setUp(bool firstRun) {
    this_image = object().getComponent<RawImage>();
    if (!this_image) return;
    const glm::vec4 c = this_image->color;
    initial_color = c;
    // Red, green and blue are copied from the image, so a tint set before the run survives the
    // fade.
    target_color = glm::vec4(glm::vec3(c), firstRun ? 1.0f : kLaterRunAlphaGoal);
    if (QuickSlideOnEnable) {
        this_image->color = glm::vec4(glm::vec3(c), firstRun ? 0.5f : 0.0f);
        incrementStep = 0.0f;
    }
}

void curve_fadeout::onFrame() {
    // An object without a RawImage leaves this_image null, and the transition then does nothing.
    if (!this_image || incrementStep >= 1.0f) return;
    advance(this_image->color, target_color, incrementStep, curve, clock(), kLowTimeLimit,
            kFadeAndPopupFixedStep, speed * clock().frameTime);
}

}  // namespace sb::decor
