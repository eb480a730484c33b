// A marker that flies to a target.
#pragma once

#include "engine/core/component.hpp"

namespace sb::decor {

// A marker that flies to `enemy_player`, spinning about its own x axis, and goes away on arrival
// or when the target is gone.
class hint_mover : public Component {
    REFLECT_TYPE(hint_mover, Component)
  public:
    static void describe(TypeBuilder<hint_mover>& t);

    Ref<SceneObject> enemy_player;
    float speed = 25.0f;  // units per second

    void get_enemy_obj(SceneObject* target);

  protected:
    void onFrame() override;
};

}  // namespace sb::decor
