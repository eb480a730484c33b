/*
 * Drives an image's alpha between 0 and 1 from one named routine. Fade stops the running routine
 * before it starts the next, so two fades never write the alpha in turns, and isFading asks about
 * the same name.
 */
#include "game/level/ui_fader.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace sb::level {

namespace {

constexpr const char* kFadeRoutine = "fade";

}  // namespace

void UIFader::describe(TypeBuilder<UIFader>& t) {
    t.field("img", &UIFader::img);
}

void UIFader::Fade(int fadeDir, float fadeDuration, float StartDelay) {
    if (!img) return;
    stopRoutine(kFadeRoutine);
    startRoutine(kFadeRoutine, fade(fadeDir, fadeDuration, StartDelay));
}

bool UIFader::isFading() const {
    return isRoutineRunning(kFadeRoutine);
}

Routine UIFader::fade(int fadeDir, float fadeDuration, float startDelay) {
    const float from = fadeDir == FadeOut ? 0.0f : 1.0f;
    const float to = fadeDir == FadeOut ? 1.0f : 0.0f;
    img->setEnabled(true);
    img->setAlpha(from);
    if (startDelay > 0.0f) co_await realSeconds(startDelay);
    float elapsed = 0.0f;
    // A duration of 0 or less skips the loop, so nothing is divided by zero and the alpha jumps to
    // its end value.
    while (elapsed < fadeDuration) {
        co_await nextFrame();
        if (!img) co_return;
        elapsed += clock().realFrameTime;
        img->setAlpha(from + (to - from) * std::min(elapsed / fadeDuration, 1.0f));
    }
    if (!img) co_return;
    img->setAlpha(to);
    if (fadeDir != FadeOut) img->setEnabled(false);
}

}  // namespace sb::level
