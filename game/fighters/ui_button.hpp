// An on-screen action button: its press and release raise the input actions it names through the
// input relay (input_manager.hpp), which hands them to the fighters and the menu buttons.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

#include "game/fighters/input_action.hpp"
#include "game/fighters/input_manager.hpp"

namespace sb::fighters {

// The scene binds its press and release (an EventTrigger's PointerDown and PointerUp entries) to
// OnPointerDown and OnPointerUp.
class UIButton : public Component {
    REFLECT_TYPE(UIButton, Component)
  public:
    InputAction actionDown = InputAction::None;  // raised with PRESS on press; None raises nothing
    InputAction actionUp = InputAction::None;    // raised with RELEASE on release; None raises nothing
    Ref<InputManager> inputmanager;              // the relay, looked up when first needed

    static void describe(TypeBuilder<UIButton>& t);
    void OnPointerDown();
    void OnPointerUp();

  private:
    InputManager* relay();
};

}  // namespace sb::fighters
