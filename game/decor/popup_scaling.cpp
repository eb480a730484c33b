/*
 * Grows the object each frame until incrementStep reaches 1, then shows the follow-up objects once
 * on the next frame. The sound-driven part sits after the step, so a long frame that jumps past
 * the end still plays the sound and spawns the effect.
 */
#include "game/decor/popup_scaling.hpp"

#include <glm/glm.hpp>

#include "engine/audio/sound_source.hpp"
#include "engine/core/world.hpp"

#include "game/decor/transition_steps.hpp"

namespace sb::decor {

void popup_scaling::describe(TypeBuilder<popup_scaling>& t) {
    t.field("instantiate_z_pos", &popup_scaling::instantiate_z_pos);
}

void popup_scaling::setUp(bool) {
    setUpPopup();
}

void popup_scaling::onFrame() {
    if (incrementStep >= 1.0f) {
        if (!once) {
            once = true;
            setAllActive(next_obj, true);
        }
        return;
    }
    glm::vec3 scale = thisTransform->localScale();
    advance(scale, glm::vec3(final_scale_factor), incrementStep, curve, clock(), kLowTimeLimit,
            kFadeAndPopupFixedStep, timedStep());
    thisTransform->setLocalScale(scale);
    if (is_sound_depended && incrementStep >= kSoundEndAt && !once) {
        if (sound_player) sound_player->playOneShot(hit_sound, 1.0f);
        const glm::vec3 at = thisTransform->position();
        spawnEffect(world(), sound_end_effect, glm::vec3(at.x, at.y, instantiate_z_pos));
        // Keeps this block from running again and makes timedStep use speed from the next frame
        // on. once stays false, so the follow-up objects still appear at the end.
        is_sound_depended = false;
    }
}

}  // namespace sb::decor
