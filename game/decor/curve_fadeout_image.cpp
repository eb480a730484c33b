/*
 * Fades an Image's alpha, then hands over to other objects. setUp takes the current colour and
 * sets the goal alpha; onFrame advances until incrementStep reaches 1 and then performs the end
 * steps. The once flag keeps next_obj from being activated again on later frames.
 */
#include "game/decor/curve_fadeout_image.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"

#include "game/decor/transition_steps.hpp"

namespace sb::decor {

namespace {

// At or below this time scale the image fade also advances by a fixed step each frame.
constexpr float kImageFadeLowTimeLimit = 0.9f;

}  // namespace

void curve_fadeout_image::describe(TypeBuilder<curve_fadeout_image>& t) {
    t.field("initial_color", &curve_fadeout_image::initial_color)
        .field("target_color", &curve_fadeout_image::target_color)
        .field("initial_offset", &curve_fadeout_image::initial_offset)
        .field("final_offset", &curve_fadeout_image::final_offset)
        .field("should_disable", &curve_fadeout_image::should_disable)
        .field("next_obj", &curve_fadeout_image::next_obj)
        .field("once", &curve_fadeout_image::once);
}

void curve_fadeout_image::setUp(bool firstRun) {
    // Re-arms the hand-over before the image check, so it happens even without an Image. A first
    // run leaves once as it was, and a value already true skips the hand-over.
    if (!firstRun) {
        once = false;
        setAllActive(next_obj, false);
    }
    this_image = object().getComponent<Image>();
    if (!this_image) return;
    const glm::vec4 c = this_image->color;
    initial_color = c;
    target_color = glm::vec4(glm::vec3(c), final_offset);
    if (QuickSlideOnEnable) {
        this_image->color = glm::vec4(glm::vec3(c), initial_offset);
        incrementStep = 0.0f;
    }
}

void curve_fadeout_image::onFrame() {
    if (!this_image) return;
    // Tested before advancing, so the end steps wait for the call after the one that completes the
    // fade.
    if (incrementStep >= 1.0f) {
        if (should_disable) object().setActive(false);
        if (!once) {
            once = true;
            setAllActive(next_obj, true);
        }
        return;
    }
    advance(this_image->color, target_color, incrementStep, curve, clock(), kImageFadeLowTimeLimit,
            kFadeAndPopupFixedStep, speed * clock().frameTime);
}

}  // namespace sb::decor
