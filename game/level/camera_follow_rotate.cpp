/*
 * Keeps its own object at an offset from a target after each frame and, as a separate movement,
 * nudges cam_obj towards one of two marker objects on request.
 */
#include "game/level/camera_follow_rotate.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.hpp"

#include "game/fighters/lerp_clamped.hpp"
#include "game/level/input_axes.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

void CameraFollowRotate::describe(TypeBuilder<CameraFollowRotate>& t) {
    t.field("speed", &CameraFollowRotate::speed)
        .field("right_obj", &CameraFollowRotate::right_obj)
        .field("left_obj", &CameraFollowRotate::left_obj)
        .field("cam_obj", &CameraFollowRotate::cam_obj)
        .field("target", &CameraFollowRotate::target)
        .field("offsetPosition", &CameraFollowRotate::offsetPosition)
        .field("offsetPositionSpace", &CameraFollowRotate::offsetPositionSpace)
        .field("lookAt", &CameraFollowRotate::lookAt)
        .op("change_direction", &CameraFollowRotate::change_direction);
}

void CameraFollowRotate::onFirstFrame() {
    // A tagged player replaces the target set in scene data; without one the authored target
    // stays.
    if (SceneObject* player = world().findWithTag(tags::Player)) target = player;
    change_direction(-1);
}

void CameraFollowRotate::change_direction(int i) {
    // Other values yield an empty reference, so the check below ends those calls too.
    const Ref<SceneObject>& goal = i == -1 ? right_obj : i == 1 ? left_obj : Ref<SceneObject>();
    if (!goal || !cam_obj) return;
    Transform& cam = cam_obj->transform();
    // One call covers only part of the gap: speed 0.1 and a frame of 0.02 s give 0.002 of it, so a
    // full swing takes repeated calls.
    cam.setPosition(
        fighters::lerpClamped(cam.position(), goal->transform().position(), speed * clock().frameTime));
}

void CameraFollowRotate::onAfterFrame() {
    if (!target) return;
    const Transform& followed = target->transform();
    const glm::vec3 position = offsetPositionSpace == OffsetSpace::Local
                                   ? followed.transformPoint(offsetPosition)
                                   : followed.position() + offsetPosition;
    transform().setPosition(position);
    // Turning follows the move, since the direction to the target depends on the new position.
    if (lookAt) transform().lookAt(followed.position());
}

}  // namespace sb::level
