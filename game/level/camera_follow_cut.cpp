/*
 * Glides a camera after its target in shrinking steps: each physics step covers a share of what
 * remains, so with smoothSpeed 0.125 and a target at rest a gap of 8 units becomes 7, then 6.125.
 */
#include "game/level/camera_follow_cut.hpp"

#include <glm/gtc/quaternion.hpp>

#include "game/fighters/lerp_clamped.hpp"
#include "game/level/input_axes.hpp"

namespace sb::level {

void CameraFollowCut::describe(TypeBuilder<CameraFollowCut>& t) {
    t.field("target", &CameraFollowCut::target)
        .field("smoothSpeed", &CameraFollowCut::smoothSpeed)
        .field("offset", &CameraFollowCut::offset);
}

void CameraFollowCut::onPhysicsStep() {
    if (!target) return;
    Transform& self = transform();
    const glm::vec3 goal = target->transform().position();
    self.setPosition(fighters::lerpClamped(self.position(), goal + offset, smoothSpeed));
    self.lookAt(goal);
}

}  // namespace sb::level
