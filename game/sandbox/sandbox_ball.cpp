/*
 * Moves the ball down each frame until its scheduled Expire call notifies the spawner and removes
 * it.
 */
#include "game/sandbox/sandbox_ball.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/names/messages.hpp"
#include "game/names/tags.hpp"

namespace sb::sandbox {

void SandboxBall::describe(TypeBuilder<SandboxBall>& t) {
    t.field("lifetime", &SandboxBall::lifetime)
        .field("fallSpeed", &SandboxBall::fallSpeed)
        .op("Expire", &SandboxBall::Expire);
}

void SandboxBall::onCreate() {
    schedule("Expire", lifetime);
}

void SandboxBall::onFrame() {
    transform().translate({0.0f, -fallSpeed * clock().frameTime, 0.0f});
}

void SandboxBall::Expire() {
    // The message carries a pointer to this ball, so it goes out before destroy; without a spawner
    // the ball is still destroyed.
    if (SceneObject* spawner = world().findWithTag(tags::Spawner))
        send(*spawner, messages::BallExpired, &object());
    world().destroy(object());
}

}  // namespace sb::sandbox
