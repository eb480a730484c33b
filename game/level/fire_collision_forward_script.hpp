// The fire effect's collider child: what it touches it passes on to the effect (when the effect handles
// collisions), and an enemy it touches stops colliding and hangs until struck.
#pragma once

#include "engine/core/component.hpp"

#include "game/level/collision_handler.hpp"

namespace sb {

struct Contact;

}  // namespace sb

namespace sb::level {

class FireCollisionForwardScript : public Component {
    REFLECT_TYPE(FireCollisionForwardScript, Component)
  public:
    ICollisionHandler* CollisionHandler = nullptr;  // the effect's, set by it on its first frame

    static void describe(TypeBuilder<FireCollisionForwardScript>& t);
    void onCollisionEnter(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

  private:
    void strike(SceneObject& other);
};

}  // namespace sb::level
