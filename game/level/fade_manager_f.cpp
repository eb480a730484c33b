/*
 * Blends an image between transparent and opaque black over time. Fade() sets the starting value
 * and paints it at once, onFrame() moves it on by a share of the duration, and finish() switches
 * the object off before it messages the HUD. Fade() does not switch the object back on itself.
 */
#include "game/level/fade_manager_f.hpp"

#include <glm/glm.hpp>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/names/messages.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

namespace {

constexpr const char* kModule = "LEVEL";

}  // namespace

void Fade_Manager_F::describe(TypeBuilder<Fade_Manager_F>& t) {
    t.field("fadeImage", &Fade_Manager_F::fadeImage)
        .field("is_in_Transition", &Fade_Manager_F::is_in_Transition)
        .field("transition", &Fade_Manager_F::transition)
        .field("is_showing", &Fade_Manager_F::is_showing)
        .field("duration", &Fade_Manager_F::duration);
}

void Fade_Manager_F::onCreate() {
    *Instance = this;
}

void Fade_Manager_F::Fade(bool showing, float fadeDuration) {
    is_showing = showing;
    transition = showing ? 0.0f : 1.0f;
    duration = fadeDuration;
    is_in_Transition = true;
    applyColour();
}

void Fade_Manager_F::onFrame() {
    if (!is_in_Transition) return;
    // A fade of no length is over at once rather than dividing by zero.
    const float step = duration > 0.0f ? clock().frameTime / duration : 2.0f;
    // With a duration of 2 s and frames of 0.5 s the step is 0.25: a fade to black reaches 1.0 on
    // the fourth frame and finishes on the fifth, because the end test is strict.
    transition += is_showing ? step : -step;
    applyColour();
    if (transition > 1.0f || transition < 0.0f) finish();
}

void Fade_Manager_F::applyColour() {
    if (!fadeImage) return;
    // The clamp hides the overshoot of the last step, such as 1.25.
    fadeImage->color =
        glm::mix(glm::vec4(0.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), glm::clamp(transition, 0.0f, 1.0f));
}

void Fade_Manager_F::finish() {
    is_in_Transition = false;
    object().setActive(false);
    if (SceneObject* hud = world().findWithTag(tags::ingamegui))
        world().send(*hud, messages::g_w_c);
    else
        Log::warning(kModule, "the fade ended but no object is tagged \"ingamegui\" to hear \"g_w_c\"");
}

}  // namespace sb::level
