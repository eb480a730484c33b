// The small camera components of scripted scenes and other set-ups: cameras that glide after a
// target (CameraFollowCut, CameraFollowCutscene), one that keeps an offset from the player and can
// swing its camera between two points (CameraFollowRotate), a fixed-offset follower (SmoothFollow)
// and the pitch control of a first-person set-up (camerarotate).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb::level {

// Each physics step: glides by smoothSpeed of the way to the target's position plus offset, then
// looks at the target. Nothing without a target.
class CameraFollowCut : public Component {
    REFLECT_TYPE(CameraFollowCut, Component)
  public:
    Ref<SceneObject> target;
    float smoothSpeed = 0.125f;  // share of the remaining way per physics step
    glm::vec3 offset{0.0f};

    static void describe(TypeBuilder<CameraFollowCut>& t);
    void onPhysicsStep() override;
};

// The same glide, for the cameras of the opening scripted scene.
class CameraFollowCutscene : public CameraFollowCut {
    REFLECT_TYPE(CameraFollowCutscene, CameraFollowCut)
  public:
    static void describe(TypeBuilder<CameraFollowCutscene>& t);
};

enum class OffsetSpace { Local, World };

class CameraFollowRotate : public Component {
    REFLECT_TYPE(CameraFollowRotate, Component)
  public:
    float speed = 0.1f;  // blend rate of change_direction, per second
    Ref<SceneObject> right_obj;
    Ref<SceneObject> left_obj;
    Ref<SceneObject> cam_obj;
    Ref<SceneObject> target;
    glm::vec3 offsetPosition{0.0f};
    OffsetSpace offsetPositionSpace = OffsetSpace::Local;  // Local: in the target's own axes and scale
    bool lookAt = true;

    static void describe(TypeBuilder<CameraFollowRotate>& t);
    void onFirstFrame() override;  // target := the object tagged "Player", if any; change_direction(-1)
    void onAfterFrame() override;  // keeps the offset from the target, looking at it when lookAt

    // -1 (Right) moves cam_obj one step towards right_obj, 1 (Left) towards left_obj; other values
    // do nothing.
    void change_direction(int i);
};

class SmoothFollow : public Component {
    REFLECT_TYPE(SmoothFollow, Component)
  public:
    Ref<SceneObject> player;
    float cameraHeight_z = 2.0f;
    float cameraHeight_y = 2.0f;
    float cameraHeight_x = 2.0f;

    static void describe(TypeBuilder<SmoothFollow>& t);
    void onAfterFrame() override;  // position := player position + (x, y, z)
};

// Pitch from the "Mouse Y" axis of InputAxes, slower while "Aim" is held, within minimumY..maximumY
// degrees; the yaw is left as it is.
class camerarotate : public Component {
    REFLECT_TYPE(camerarotate, Component)
  public:
    float sensitivityY = 6.0f;
    float minimumY = -70.0f;
    float maximumY = 70.0f;
    float rotationY = 0.0f;  // degrees, positive looks up
    float aimSens = 2.0f;
    float normalSens = 6.0f;
    float speed = 1.0f;
    float smooth = 0.5f;

    static void describe(TypeBuilder<camerarotate>& t);
    void onFrame() override;

    // Kicks the pitch up by frame time × recoil × 20 degrees (applied on the next frame).
    void dorecoil(float recoil);
};

}  // namespace sb::level

namespace sb {
template <>
struct EnumNames<level::OffsetSpace> {
    static constexpr std::pair<std::string_view, level::OffsetSpace> values[] = {
        {"Local", level::OffsetSpace::Local}, {"World", level::OffsetSpace::World}};
};
}  // namespace sb
