/*
 * Holds the restart and the step size that both pop-ups use. setUpPopup settles sound_time, which
 * timedStep then reads each frame, so it has to run before the first step.
 */
#include "game/decor/popup_transition.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

#include "game/decor/transition_steps.hpp"

namespace sb::decor {

void PopupTransition::describe(TypeBuilder<PopupTransition>& t) {
    t.field("next_obj", &PopupTransition::next_obj)
        .field("once", &PopupTransition::once)
        .field("start_scale", &PopupTransition::start_scale)
        .field("final_scale", &PopupTransition::final_scale)
        .field("initial_scale_factor", &PopupTransition::initial_scale_factor)
        .field("final_scale_factor", &PopupTransition::final_scale_factor)
        .field("is_sound_depended", &PopupTransition::is_sound_depended)
        .field("hit_sound", &PopupTransition::hit_sound)
        .field("sound_time", &PopupTransition::sound_time)
        .field("sound_end_effect", &PopupTransition::sound_end_effect);
}

void PopupTransition::setUpPopup() {
    once = false;
    setAllActive(next_obj, false);
    // With QuickSlideOnEnable off, scale and progress stay as they are and no sound starts, but
    // the follow-up objects are already hidden.
    if (!QuickSlideOnEnable) return;
    thisTransform->setLocalScale(glm::vec3(initial_scale_factor));
    incrementStep = 0.0f;
    if (!is_sound_depended) return;
    sound_player = object().getComponent<SoundSource>();
    if (sound_player) sound_player->playOneShot(hit_sound, 1.0f);
    // Replaces any value from scene data. Zero makes timedStep fall back to speed, while
    // is_sound_depended stays set, so the effect is still spawned.
    sound_time = hit_sound ? hit_sound->length() : 0.0f;
    if (sound_time <= 0.0f) {
        Log::warning("DECOR", type().name() + " of \"" + object().path() +
                                  "\": hit_sound is missing or empty; the pop-up is timed by speed");
    }
}

float PopupTransition::timedStep() const {
    const float dt = clock().frameTime;
    // A 2 s sound and a 0.02 s frame give a step of 0.01, which adds up to 1 after 2 s; speed
    // plays no part. The test on sound_time also prevents a division by zero.
    if (is_sound_depended && sound_time > 0.0f) return dt / sound_time;
    return speed * dt;
}

}  // namespace sb::decor
