/*
 * These components place or turn a camera, each in its own engine callback: the gliding follower
 * in the physics step, the pitch control during the frame and the offset followers after the
 * frame. The followers read the target's transform and write their own, so they carry no motion
 * state between calls. The pitch control does: rotationY accumulates mouse input and recoil, and
 * onFrame rebuilds the rotation from it.
 */
#include "game/level/follow_cameras.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/level/input_axes.hpp"
#include "game/level/lerp.hpp"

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
    // With smoothSpeed 0.125 a gap of 8 units shrinks to 7, then to 6.125, so the camera slows as
    // it nears its place. The share is per step, so changing the physics rate changes the glide.
    self.setPosition(lerpClamped(self.position(), goal + offset, smoothSpeed));
    // Aims at the target itself, without the offset, and after the move so that the direction
    // starts from the new position.
    self.lookAt(goal);
}

void CameraFollowCutscene::describe(TypeBuilder<CameraFollowCutscene>&) {}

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
    // Without a tagged player, the target assigned in the scene data stays.
    if (SceneObject* player = world().findWithTag("Player")) target = player;
    change_direction(-1);
}

void CameraFollowRotate::change_direction(int i) {
    // The empty Ref in the last branch makes the whole expression a temporary copy, which the
    // const reference keeps alive until the method returns. Values other than -1 and 1 thus end at
    // the next check.
    const Ref<SceneObject>& goal = i == -1 ? right_obj : i == 1 ? left_obj : Ref<SceneObject>();
    if (!goal || !cam_obj) return;
    Transform& cam = cam_obj->transform();
    // One call covers only a share of the gap: speed 0.1 at a frame time of 0.02 s gives 0.002 of
    // it. A full swing needs repeated calls.
    cam.setPosition(lerpClamped(cam.position(), goal->transform().position(), speed * clock().frameTime));
}

void CameraFollowRotate::onAfterFrame() {
    if (!target) return;
    const Transform& followed = target->transform();
    // For an unscaled target turned half round about y, offset (0, 2, -3) becomes (0, 2, 3) in
    // Local but stays (0, 2, -3) in World.
    const glm::vec3 position = offsetPositionSpace == OffsetSpace::Local
                                   ? followed.transformPoint(offsetPosition)
                                   : followed.position() + offsetPosition;
    transform().setPosition(position);
    if (lookAt) transform().lookAt(followed.position());
}

void SmoothFollow::describe(TypeBuilder<SmoothFollow>& t) {
    t.field("player", &SmoothFollow::player)
        .field("cameraHeight_z", &SmoothFollow::cameraHeight_z)
        .field("cameraHeight_y", &SmoothFollow::cameraHeight_y)
        .field("cameraHeight_x", &SmoothFollow::cameraHeight_x);
}

void SmoothFollow::onAfterFrame() {
    if (!player) return;
    // The offset is in world axes, so it does not swing round when the player turns, and the
    // rotation is left alone.
    transform().setPosition(player->transform().position() +
                            glm::vec3(cameraHeight_x, cameraHeight_y, cameraHeight_z));
}

void camerarotate::describe(TypeBuilder<camerarotate>& t) {
    t.field("sensitivityY", &camerarotate::sensitivityY)
        .field("minimumY", &camerarotate::minimumY)
        .field("maximumY", &camerarotate::maximumY)
        .field("rotationY", &camerarotate::rotationY)
        .field("aimSens", &camerarotate::aimSens)
        .field("normalSens", &camerarotate::normalSens)
        .field("speed", &camerarotate::speed)
        .field("smooth", &camerarotate::smooth)
        .op("dorecoil", &camerarotate::dorecoil);
}

void camerarotate::onFrame() {
    const InputAxes& input = world().system<InputAxes>();
    // Overwritten each frame, so tune aimSens and normalSens instead.
    sensitivityY = input.button("Aim") ? aimSens : normalSens;
    rotationY += input.axis("Mouse Y") * sensitivityY * smooth * clock().frameTime * speed;
    // Also bounds what dorecoil added since the last frame. std::clamp requires minimumY to be no
    // greater than maximumY.
    rotationY = std::clamp(rotationY, minimumY, maximumY);

    // The yaw is read from where the object faces, which stays exact whatever the pitch (Euler
    // angles read back from a pitched rotation can swap yaw for a half turn).
    Transform& self = transform();
    const glm::vec3 facing = self.localRotation() * glm::vec3(0, 0, 1);
    const float yaw = std::atan2(facing.x, facing.z);
    // The pitch applies first, then the yaw, and any roll is dropped. A positive turn about x tips
    // +z downwards, hence the minus that makes positive rotationY look up.
    self.setLocalRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(-rotationY), glm::vec3(1, 0, 0)));
}

void camerarotate::dorecoil(float recoil) {
    // Recoil 3 at a frame time of 0.02 s adds 1.2 degrees.
    rotationY += clock().frameTime * recoil * 20.0f;
}

}  // namespace sb::level
