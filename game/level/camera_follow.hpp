// The level camera rig's follow behaviour: the rig tracks the player from the side with its own
// damping per axis and a fixed tilt, snaps on its first frame, and holds still while the current
// wave area is in use. The rig also carries the enemy spawn points, so enemies appear at the same
// places relative to the view.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"

namespace sb::level {

class CameraFollow : public Component {
    REFLECT_TYPE(CameraFollow, Component)
  public:
    glm::vec3 MiddlePosition{0.0f};              // the point followed this frame
    Ref<SceneObject> Player_Pos_For_Magic_Kick;  // the point the player's magic kick uses
    std::vector<Ref<SceneObject>> targets;       // every object tagged "Player", found on the first frame
    float distanceToTarget = 10.0f;              // the rig's world depth (or depth behind the target)
    float heightOffset = -2.0f;                  // the rig sits at target height minus this
    float viewAngle = -6.0f;                     // tilt: the view pitches by 2 atan(viewAngle / 180)
    glm::vec3 AdditionalOffset{0.0f};            // added to the followed position
    bool FollowZAxis = false;  // follow the target's depth instead of keeping a fixed world depth
    float DampX = 3.0f;        // follow rates per axis, per second
    float DampY = 2.0f;
    float DampZ = 3.0f;
    float MinLeft = 0.0f;  // kept for scene data; the follow does not limit x
    float MaxRight = 0.0f;
    bool UseWaveAreaCollider = false;      // hold the rig while an area is set
    Ref<BoxCollider> CurrentAreaCollider;  // the current wave's area
    float AreaColliderViewOffset = 0.0f;   // kept for scene data
    bool firstFrameActive = false;         // snap instead of damping on the next frame
    Ref<SceneObject> EnemyWaveSystem;      // the wave objects of the scene; the follow does not read them
    Ref<SceneObject> WaveSystem;
    std::vector<Ref<SceneObject>> Enemy_pos;           // kept for scene data
    std::vector<Ref<SceneObject>> Position_For_Enemy;  // enemy spawn points, children of the rig

    static void describe(TypeBuilder<CameraFollow>& t);

    void onFirstFrame() override;
    void onFrame() override;

    // targets := every object tagged "Player".
    void UpdatePlayerTargets();

    // The rig's rotation for a tilt: a half turn about an axis leaning from the vertical by the
    // tilt, so the view looks along world -z, pitched and without roll.
    static glm::quat viewRotation(float viewAngle);

  private:
    // The mean position of the targets that still exist, or zero when none does.
    glm::vec3 middleOfTargets() const;
};

}  // namespace sb::level
