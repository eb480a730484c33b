// A marker of the street: where a player would appear.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace sb::level {

// The level starter places the player at its own position, so nothing reads this marker's template.
class PlayerSpawnPoint : public Component {
    REFLECT_TYPE(PlayerSpawnPoint, Component)
  public:
    std::string defaultPlayerPrefab;  // a template name

    static void describe(TypeBuilder<PlayerSpawnPoint>& t);
};

}  // namespace sb::level
