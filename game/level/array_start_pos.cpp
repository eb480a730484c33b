/*
 * Puts the player on the level's start marker when this object is created, and registers the
 * set-up's values as fields. Of those fields, the code here reads only the marker.
 */
#include "game/level/array_start_pos.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/names/tags.hpp"

namespace sb::level {

void array_start_pos::describe(TypeBuilder<array_start_pos>& t) {
    t.field("array_enemy_pos", &array_start_pos::array_enemy_pos)
        .field("level_elements", &array_start_pos::level_elements)
        .field("player_start_pos", &array_start_pos::player_start_pos)
        .field("rot_x_limits", &array_start_pos::rot_x_limits)
        .field("rot_y_limits", &array_start_pos::rot_y_limits)
        .field("should_not_fog", &array_start_pos::should_not_fog)
        .field("speed_of_bird", &array_start_pos::speed_of_bird)
        .field("speed_of_chasing", &array_start_pos::speed_of_chasing)
        .field("total_time", &array_start_pos::total_time);
}

// Only the position is copied; the player keeps its own rotation. Without a marker or a tagged
// player nothing moves.
void array_start_pos::onCreate() {
    if (!player_start_pos) return;
    if (SceneObject* player = world().findWithTag(tags::Player))
        player->transform().setPosition(player_start_pos->transform().position());
}

}  // namespace sb::level
