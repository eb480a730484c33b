/*
 * Looks up the main camera on each call and forwards the request to it, two as messages carrying
 * one float and the third by enabling a component. Without a main camera the call does nothing.
 */
#include "game/fighters/camera_effects.hpp"

#include "engine/core/reflection.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

#include "game/names/messages.hpp"

namespace sb::fighters::CameraEffects {

namespace {
void sendToMainCamera(World& world, const Message<float>& message, float value) {
    if (Camera* cam = Camera::main(world)) world.send(cam->object(), message, value);
}
}  // namespace

void shake(World& world, float intensity) {
    sendToMainCamera(world, messages::Shake, intensity);
}

void startSlowMotion(World& world, float delay) {
    sendToMainCamera(world, messages::StartSlowMotionDelay, delay);
}

void startKnockdownShake(World& world) {
    Camera* cam = Camera::main(world);
    if (!cam) return;
    // The effect is found by name in the registry, and both the type and the component may be
    // absent.
    if (const TypeInfo* effect = TypeRegistry::find("CameraShakeEffect"))
        if (Component* c = cam->object().getComponent(*effect)) c->setEnabled(true);
}

}  // namespace sb::fighters::CameraEffects
