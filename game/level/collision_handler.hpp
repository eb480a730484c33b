// What an effect with a projectile part hears of what its collider child touches.
#pragma once

namespace sb {

struct Contact;

}  // namespace sb

namespace sb::level {

// An effect with a projectile part hears what its collider child touches.
class ICollisionHandler {
  public:
    virtual ~ICollisionHandler() = default;
    virtual void HandleCollision(SceneObject& obj, const Contact& c) = 0;

  protected:
    ICollisionHandler() = default;
    ICollisionHandler(const ICollisionHandler&) = default;
    ICollisionHandler& operator=(const ICollisionHandler&) = default;
};

}  // namespace sb::level
