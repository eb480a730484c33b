/*
 * Grows the object as the other pop-up does, but uses once for two rival events: showing the
 * follow-up objects or, when sound-driven, spawning the effect. Whichever comes first in a run
 * shuts out the other.
 */
#include "game/decor/popup_scaling_disable.hpp"

#include <glm/glm.hpp>

#include "engine/core/world.hpp"

#include "game/decor/transition_steps.hpp"

namespace sb::decor {

namespace {

constexpr float kPopupDisableFollowUpAt = 0.5f;

}  // namespace

void popup_scaling_disable::describe(TypeBuilder<popup_scaling_disable>& t) {
    t.field("instantiate_x_pos", &popup_scaling_disable::instantiate_x_pos)
        .field("instantiate_y_pos", &popup_scaling_disable::instantiate_y_pos)
        .field("instantiate_z_pos", &popup_scaling_disable::instantiate_z_pos);
}

void popup_scaling_disable::setUp(bool) {
    setUpPopup();
}

void popup_scaling_disable::onFrame() {
    // Looks at the progress of the previous frame. If a sound-driven step goes from 0.2 to 0.6,
    // the check after the step sets once first, so this one finds it taken.
    if (incrementStep >= kPopupDisableFollowUpAt && !once) {
        once = true;
        setAllActive(next_obj, true);
    }
    if (incrementStep >= 1.0f) return;
    glm::vec3 scale = thisTransform->localScale();
    advance(scale, glm::vec3(final_scale_factor), incrementStep, curve, clock(), kLowTimeLimit,
            kFadeAndPopupFixedStep, timedStep());
    thisTransform->setLocalScale(scale);
    if (is_sound_depended && incrementStep >= kSoundEndAt && !once) {
        // is_sound_depended stays true, so the sound's length times the whole run, and the next
        // run spawns the effect again.
        once = true;
        spawnEffect(world(), sound_end_effect,
                    glm::vec3(instantiate_x_pos, instantiate_y_pos, instantiate_z_pos));
    }
}

}  // namespace sb::decor
