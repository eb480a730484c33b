// Game time (scaled), real time (unscaled) and the frame and physics step lengths.
#pragma once

#include <cstdint>

namespace sb {

struct Clock {
    static constexpr float kPhysicsStep = 0.02f;  // seconds of game time per physics step

    double gameTime = 0.0;       // seconds, advances by frameTime
    double realTime = 0.0;       // seconds, unscaled
    double physicsTime = 0.0;    // game time of the last physics step
    float frameTime = 0.0f;      // this frame's game seconds (real frame time times the time scale)
    float realFrameTime = 0.0f;  // this frame's real seconds
    float timeScale = 1.0f;
    double sceneLoadGameTime = 0.0;  // game time when the active scene was activated
    uint64_t frameCount = 0;
    uint64_t physicsStepCount = 0;

    float physicsStep() const { return kPhysicsStep; }
    double timeSinceSceneLoad() const { return gameTime - sceneLoadGameTime; }
};

}  // namespace sb
