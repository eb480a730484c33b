#include "game/level/cam_shake.hpp"

#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

namespace sb::level {

void CamShake::describe(TypeBuilder<CamShake>& t) {
    t.field("camShakeY", &CamShake::camShakeY)
        .field("camShakeX", &CamShake::camShakeX)
        .field("camShakeZ", &CamShake::camShakeZ)
        .field("multiplier", &CamShake::multiplier)
        .field("randomize", &CamShake::randomize)
        .field("time", &CamShake::time)
        .op("Shake", &CamShake::Shake);
}

void CamShake::Shake(float intensity) {
    // A camera that is switched off shows nothing to shake (and could not run the routine).
    if (!object().activeInHierarchy()) return;
    startRoutine(DoShake(intensity));
}

void CamShake::applyOffset(const glm::vec3& offsetInRig) {
    if (auto* camera = getComponent<Camera>()) {
        // The camera's view offset is in its own axes; the shake is authored in the rig's.
        camera->setShakeOffset(glm::inverse(transform().localRotation()) * offsetInRig);
    } else {
        transform().setLocalPosition(offsetInRig);
    }
}

Routine CamShake::DoShake(float scale) {
    glm::vec3 signs;
    // Drawn once, before the loop, so that an axis keeps its direction through the whole shake
    // instead of flickering from frame to frame.
    for (int axis = 0; axis < 3; ++axis) signs[axis] = Random::range(0, 2) == 0 ? -1.0f : 1.0f;
    scale *= multiplier;
    float t = 0.0f;
    // With a time of 0 the body never runs, which also avoids the division by zero below; only the
    // final reset is applied.
    while (t < time) {
        glm::vec3 offset(camShakeX.evaluate(t), camShakeY.evaluate(t), camShakeZ.evaluate(t));
        offset *= scale;
        if (randomize) offset *= signs;
        applyOffset(offset);
        // With time 0.5 and frames of 0.02 s, t grows by 0.04 and passes 0.5 after 13 frames.
        t += clock().frameTime / time;
        co_await nextFrame();
    }
    applyOffset(glm::vec3(0.0f));
}

}  // namespace sb::level
