// A camera that keeps an offset from the player and can swing between two points.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb::level {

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

}  // namespace sb::level

namespace sb {

template <>
struct EnumNames<level::OffsetSpace> {
    static constexpr std::pair<std::string_view, level::OffsetSpace> values[] = {
        {"Local", level::OffsetSpace::Local}, {"World", level::OffsetSpace::World}};
};

}  // namespace sb
