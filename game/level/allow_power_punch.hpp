// The guard of a special-move button. A guarded button (its UIButton, its image and its label) is usable
// only at a safe place: away from the current area's edge and from the level's start collider.
#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace sb::level {

class Allow_Power_Punch : public Component {
    REFLECT_TYPE(Allow_Power_Punch, Component)
  public:
    static constexpr float kAreaEdgeDistance = 5.0f;
    static constexpr float kStartColliderDistance = 6.0f;

    Ref<SceneObject> Text;  // the button's label
    Ref<SceneObject> Player;
    Ref<SceneObject> cam;             // the main camera's parent, carrying CameraFollow
    Ref<SceneObject> Start_Collider;  // "START COLLIDER" among the objects tagged "areaRestrict"
    std::vector<Ref<SceneObject>> Colliders;

    static void describe(TypeBuilder<Allow_Power_Punch>& t);
    void onFirstFrame() override;
    void onFrame() override;

  protected:
    // The player stands far enough from the area's edge and from the start collider.
    bool awayFromEdges() const;
    virtual bool usable() const { return awayFromEdges(); }
    void showUsable(bool on);
};

}  // namespace sb::level
