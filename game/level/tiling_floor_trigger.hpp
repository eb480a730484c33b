// Small markers and triggers of the street: TilingFloorTrigger leapfrogs a floor strip ahead when
// something reaches it; PlayerSpawnPoint marks where a player would appear.
#pragma once

#include <string>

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

// The level starter places the player at its own position, so nothing reads this marker's template.
class PlayerSpawnPoint : public Component {
    REFLECT_TYPE(PlayerSpawnPoint, Component)
  public:
    std::string defaultPlayerPrefab;  // a template name

    static void describe(TypeBuilder<PlayerSpawnPoint>& t);
};

}  // namespace sb::level
