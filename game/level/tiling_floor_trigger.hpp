// A trigger of the street: TilingFloorTrigger leapfrogs a floor strip ahead when something reaches it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

#include "game/fighters/fighter_types.hpp"

namespace sb::level {

class TilingFloorTrigger : public Component {
    REFLECT_TYPE(TilingFloorTrigger, Component)
  public:
    float MoveOffset = 0.0f;
    // Along world x with the fighters' sign convention (Right is -x, Left is +x).
    fighters::DIRECTION MoveDirection = fighters::DIRECTION::Right;
    Ref<SceneObject> ObjectToMove;

    static void describe(TypeBuilder<TilingFloorTrigger>& t);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace sb::level
