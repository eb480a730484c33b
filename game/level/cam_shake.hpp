// The camera's shake after a hit. CamShake, on the main camera inside the rig, moves the view along three
// authored curves for a moment; shakes may overlap, each one resetting the view when it ends.
#pragma once

#include <glm/glm.hpp>

#include "engine/anim/curve.hpp"
#include "engine/core/component.hpp"

namespace sb::level {

class CamShake : public Component {
    REFLECT_TYPE(CamShake, Component)
  public:
    Curve camShakeY;  // offset per axis over the shake's progress 0..time
    Curve camShakeX;
    Curve camShakeZ;
    float multiplier = 1.0f;  // scales every shake
    bool randomize = false;   // flip each axis by a sign drawn per shake
    // The progress runs to `time` in steps of frame time / `time`, so a shake lasts time² seconds of
    // game time (0.25 s for the default) and samples the curves over 0..time.
    float time = 0.5f;

    static void describe(TypeBuilder<CamShake>& t);

    // Starts DoShake(intensity) on this camera; nothing while its object is inactive.
    void Shake(float intensity);
    // The shake itself. Start it on this component (see Shake): a routine owned elsewhere would be
    // stopped with its owner and leave the view displaced.
    Routine DoShake(float scale);

    // Where the shake puts the camera, in the rig's axes. It moves the view of the Camera on this
    // object, never the object itself, so what rides on the camera stays put; without a Camera the
    // object's local position takes the offset.
    void applyOffset(const glm::vec3& offsetInRig);
};

}  // namespace sb::level
