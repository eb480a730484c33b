/*
 * Places the object at the player's position plus a fixed offset, with no easing and no turning.
 */
#include "game/level/smooth_follow.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/level/input_axes.hpp"

namespace sb::level {

void SmoothFollow::describe(TypeBuilder<SmoothFollow>& t) {
    t.field("player", &SmoothFollow::player)
        .field("cameraHeight_z", &SmoothFollow::cameraHeight_z)
        .field("cameraHeight_y", &SmoothFollow::cameraHeight_y)
        .field("cameraHeight_x", &SmoothFollow::cameraHeight_x);
}

// With the default offsets, a player at (5, 0, 1) puts this object at (7, 2, 3).
void SmoothFollow::onAfterFrame() {
    if (!player) return;
    transform().setPosition(player->transform().position() +
                            glm::vec3(cameraHeight_x, cameraHeight_y, cameraHeight_z));
}

}  // namespace sb::level
