/*
 * Shows or hides a pointer and, while it is active, repeats a sound cue from a countdown that
 * onFrame runs once the start delay has passed.
 */
#include "game/level/hand_pointer.hpp"

#include "engine/anim/animator.hpp"

#include "game/fighters/sound_effects.hpp"
#include "game/progression/game_data.hpp"

namespace sb::level {

void HandPointer::describe(TypeBuilder<HandPointer>& t) {
    t.field("sprite", &HandPointer::sprite)
        .field("speed", &HandPointer::speed)
        .field("delayBeforeStart", &HandPointer::delayBeforeStart)
        .field("sfx", &HandPointer::sfx)
        .field("alphaCurve", &HandPointer::alphaCurve)
        .field("HandActive", &HandPointer::HandActive)
        .field("t", &HandPointer::t)
        .field("startTime", &HandPointer::startTime)
        .op("ActivateHandPointer", &HandPointer::ActivateHandPointer)
        .op("DeActivateHandPointer", &HandPointer::DeActivateHandPointer);
}

void HandPointer::onCreate() {
    if (sprite) sprite->setEnabled(false);
}

// Switches only the animator and the children; the pointer's own object is left as it is.
void HandPointer::showParts(bool shown) {
    if (auto* animator = object().getComponent<Animator>()) animator->setEnabled(shown);
    for (size_t i = 0; i < object().childCount(); ++i) object().child(i).setActive(shown);
}

void HandPointer::ActivateHandPointer() {
    showParts(true);
    HandActive = true;
    startTime = static_cast<float>(clock().gameTime) + delayBeforeStart;
}

void HandPointer::DeActivateHandPointer() {
    showParts(false);
    HandActive = false;
}

void HandPointer::onFrame() {
    const bool started = clock().gameTime > static_cast<double>(startTime);
    if (t > 0.0f && started) t -= clock().frameTime * speed;
    // As t starts at 0, the first cue plays on the first frame after startTime. Refilled to 1, t
    // then falls by speed each second: at speed 2 the next cue follows after about 0.5 s, on the
    // first frame that finds t at 0 or below.
    if (HandActive && t <= 0.0f && started) {
        t = 1.0f;
        if (!sfx.empty()) fighters::SoundEffects::PlaySFX(sfx);
    }
}

}  // namespace sb::level
