/*
 * Does no more than expose the marker's template name to scene data.
 */
#include "game/level/player_spawn_point.hpp"

namespace sb::level {

void PlayerSpawnPoint::describe(TypeBuilder<PlayerSpawnPoint>& t) {
    t.field("defaultPlayerPrefab", &PlayerSpawnPoint::defaultPlayerPrefab);
}

}  // namespace sb::level
