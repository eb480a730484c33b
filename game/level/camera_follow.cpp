/*
 * Moves the camera rig toward a point derived from the tagged players, easing each axis at its own
 * rate. The first frame collects the targets and arms a snap, so the next follow step jumps into
 * place and does not glide in from the scene position. Holding the rig in an area stops only the
 * position write; the followed point and the tilt are still refreshed. Players created later are
 * followed only after UpdatePlayerTargets runs again.
 */
#include "game/level/camera_follow.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/lerp_clamped.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

void CameraFollow::describe(TypeBuilder<CameraFollow>& t) {
    t.field("MiddlePosition", &CameraFollow::MiddlePosition)
        .field("Player_Pos_For_Magic_Kick", &CameraFollow::Player_Pos_For_Magic_Kick)
        .field("targets", &CameraFollow::targets)
        .field("distanceToTarget", &CameraFollow::distanceToTarget)
        .field("heightOffset", &CameraFollow::heightOffset)
        .field("viewAngle", &CameraFollow::viewAngle)
        .field("AdditionalOffset", &CameraFollow::AdditionalOffset)
        .field("FollowZAxis", &CameraFollow::FollowZAxis)
        .field("DampX", &CameraFollow::DampX)
        .field("DampY", &CameraFollow::DampY)
        .field("DampZ", &CameraFollow::DampZ)
        .field("MinLeft", &CameraFollow::MinLeft)
        .field("MaxRight", &CameraFollow::MaxRight)
        .field("UseWaveAreaCollider", &CameraFollow::UseWaveAreaCollider)
        .field("CurrentAreaCollider", &CameraFollow::CurrentAreaCollider)
        .field("AreaColliderViewOffset", &CameraFollow::AreaColliderViewOffset)
        .field("firstFrameActive", &CameraFollow::firstFrameActive)
        .field("EnemyWaveSystem", &CameraFollow::EnemyWaveSystem)
        .field("WaveSystem", &CameraFollow::WaveSystem)
        .field("Enemy_pos", &CameraFollow::Enemy_pos)
        .field("Position_For_Enemy", &CameraFollow::Position_For_Enemy)
        .op("UpdatePlayerTargets", &CameraFollow::UpdatePlayerTargets);
}

void CameraFollow::onFirstFrame() {
    UpdatePlayerTargets();
    firstFrameActive = true;
}

void CameraFollow::UpdatePlayerTargets() {
    // Rebuilding the list keeps repeated calls from adding the same player twice.
    targets.clear();
    for (SceneObject* player : world().findAllWithTag(tags::Player)) targets.emplace_back(player);
}

// Targets that are gone count neither in the sum nor in the divisor: players at x = 2 and x = 6
// give 4, and once the second is gone the result is 2.
glm::vec3 CameraFollow::middleOfTargets() const {
    if (targets.size() == 1) return targets[0] ? targets[0]->transform().position() : glm::vec3(0.0f);
    glm::vec3 sum(0.0f);
    int count = 0;
    for (const auto& target : targets) {
        if (!target) continue;
        sum += target->transform().position();
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : glm::vec3(0.0f);
}

glm::quat CameraFollow::viewRotation(float viewAngle) {
    // With w = 0 this is a half turn about the axis (0, 180, viewAngle), and normalizing is needed
    // because the raw length is about 180. For -6 the axis leans by atan(6 / 180), about 1.9
    // degrees, and the view pitches by twice that, about 3.8.
    return glm::normalize(glm::quat(0.0f, 0.0f, 180.0f, viewAngle));  // (w, x, y, z)
}

void CameraFollow::onFrame() {
    if (targets.empty()) return;
    MiddlePosition = middleOfTargets();

    Transform& rig = transform();
    // The damping runs on the followed point without the extra offset, which is added on top: damping
    // the offset position itself would add the offset again every frame and drift away from the target.
    const glm::vec3 current = rig.position() - AdditionalOffset;
    const float dt = clock().frameTime;
    // The offset is subtracted, so a negative one raises the rig: a target at height 0 with -2
    // puts it at 2.
    const float followedHeight = MiddlePosition.y - heightOffset;
    const float followedDepth = MiddlePosition.z + distanceToTarget;
    glm::vec3 next;
    if (firstFrameActive) {
        next = {MiddlePosition.x, followedHeight, FollowZAxis ? followedDepth : distanceToTarget};
        firstFrameActive = false;
    } else {
        // The factor is rate times frame time: 3 per second over 0.02 s closes 6% of the remaining
        // gap.
        next.x = fighters::lerpClamped(current.x, MiddlePosition.x, DampX * dt);
        next.y = fighters::lerpClamped(current.y, followedHeight, DampY * dt);
        // A fixed depth is taken directly, without damping.
        next.z = FollowZAxis ? fighters::lerpClamped(current.z, followedDepth, DampZ * dt) : distanceToTarget;
    }

    // Losing the area also drops the flag, so an area assigned later does not hold the rig until
    // the flag is set again.
    if (!CurrentAreaCollider) UseWaveAreaCollider = false;
    const bool holdInArea = CurrentAreaCollider && UseWaveAreaCollider;
    // While held, next is discarded. Since current is read from the rig itself, damping resumes
    // from the held position on release, without a jump.
    if (!holdInArea) rig.setPosition(next + AdditionalOffset);
    rig.setRotation(viewRotation(viewAngle));
}

}  // namespace sb::level
