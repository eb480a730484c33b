/*
 * Runs one coroutine from the first frame on: it waits, switches the listed objects on and off by
 * the sign of a sine wave, then leaves them hidden.
 */
#include "game/fighters/flicker_effect.hpp"

#include <cmath>
#include <glm/common.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/math_utilities.hpp"

namespace sb::fighters {

void FlickerEffect::describe(TypeBuilder<FlickerEffect>& t) {
    t.field("pauzeBeforeStart", &FlickerEffect::pauzeBeforeStart)
        .field("flickerSpeedStart", &FlickerEffect::flickerSpeedStart)
        .field("flickerSpeedEnd", &FlickerEffect::flickerSpeedEnd)
        .field("Duration", &FlickerEffect::Duration)
        .field("DestroyOnFinish", &FlickerEffect::DestroyOnFinish)
        .field("GFX", &FlickerEffect::GFX);
}

void FlickerEffect::onFirstFrame() {
    startRoutine("flicker", flicker());
}

void FlickerEffect::showAll(bool shown) {
    for (const Ref<SceneObject>& ref : GFX)
        if (SceneObject* o = ref.get()) o->setActive(shown);
}

Routine FlickerEffect::flicker() {
    co_await seconds(pauzeBeforeStart);
    // A zero duration blinks for no time at all rather than forever.
    for (float t = 0.0f; t < 1.0f && Duration > 0.0f;) {
        const float frequency =
            glm::mix(flickerSpeedStart, flickerSpeedEnd, MathUtilities::Coserp(0.0f, 1.0f, t));
        // At a steady frequency of 15, each shown or hidden stretch lasts pi / 15, about 0.21 s.
        showAll(std::sin(frequency * static_cast<float>(clock().gameTime)) > 0.0f);
        // t is the share of Duration used up: with 2 s and frames of 0.02 s it grows by 0.01 a
        // frame.
        t += clock().frameTime / Duration;
        co_await nextFrame();
    }
    // The last sine value may have left the objects shown.
    showAll(false);
    if (DestroyOnFinish) world().destroy(object());
}

}  // namespace sb::fighters
