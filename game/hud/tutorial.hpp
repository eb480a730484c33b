// tutorial: the first-play tutorial panels of a level. The first level start on a store whose "tut"
// is 0 shows the movement panel; later steps are bound to the panels' buttons.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::hud {

class tutorial : public Component {
    REFLECT_TYPE(tutorial, Component)
  public:
    static inline ProcessWide<bool> is_tut_running;

    Ref<SceneObject> move_tut_panel;
    Ref<SceneObject> shoot_tut_panel;

    static void describe(TypeBuilder<tutorial>& t);
    void onFirstFrame() override;

    void move_tut();
    void shoot_tut();
    void complete_tut();
};

}  // namespace sb::hud
