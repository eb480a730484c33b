// main_menu_canvas: the menu title's continue button, which opens level selection.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::shell {

class main_menu_canvas : public Component {
    REFLECT_TYPE(main_menu_canvas, Component)
  public:
    Ref<SceneObject> main_menu_panel;
    Ref<SceneObject> level_selection_panel;
    Ref<SceneObject> character_selection_panel;
    Ref<SceneObject> settings_panel;

    static void describe(TypeBuilder<main_menu_canvas>& t);

    void continue_main_menu_title_pressed();
    // The selection screens choose through their own components.
    void level_selected(int /*id*/) {}
    void character_selected() {}
};

}  // namespace sb::shell
