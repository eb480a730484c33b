/*
 * Turns enabling the component into one timed camera shake, then disables it so that the next
 * enabling can start another.
 */
#include "game/level/camera_shake_effect.hpp"

#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"

namespace sb::level {

void CameraShakeEffect::describe(TypeBuilder<CameraShakeEffect>& t) {
    t.field("amplitude", &CameraShakeEffect::amplitude).field("duration", &CameraShakeEffect::duration);
}

void CameraShakeEffect::onCreate() {
    setEnabled(false);
}

void CameraShakeEffect::onActivate() {
    if (auto* camera = getComponent<Camera>()) camera->shake(amplitude, duration);
    // A timer left from an earlier shake would switch the component off before the new shake ends.
    stopRoutine("switchOff");
    startRoutine("switchOff", switchOffAfterShake());
}

Routine CameraShakeEffect::switchOffAfterShake() {
    co_await realSeconds(duration);
    setEnabled(false);
}

}  // namespace sb::level
