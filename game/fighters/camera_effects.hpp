// What the fighters ask of the main camera when blows land: a shake, the slow-motion delay and the
// heavier knock-down shake. The camera's components live in the level library above this one, so they
// are reached by named message and by registered type name; a camera without them is left alone.
#pragma once

namespace sb {
class World;
}

namespace sb::fighters::CameraEffects {

// "Shake" with the given strength to the main camera.
void shake(World& world, float intensity);
// "StartSlowMotionDelay" with the given delay to the main camera.
void startSlowMotion(World& world, float delay);
// Switches on the main camera's knock-down shake ("CameraShakeEffect").
void startKnockdownShake(World& world);

}  // namespace sb::fighters::CameraEffects
