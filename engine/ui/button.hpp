// Button: a selectable whose click (a press released over it, or submit while selected) calls the
// operations bound to it in scene data and any listeners added in code.
//   {"type": "Button", "onClick": [{"object": "menu", "component": "main_menu_1", "op":
//   "play_btn_presssed"}]}
#pragma once

#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_action.hpp"

namespace sb {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    REFLECT_TYPE(Button, Selectable)
  public:
    static void describe(TypeBuilder<Button>& t);

    UiAction onClick;

    // Clicks the button as a touch would, when it is interactable.
    void press();

    void onPointerClick(PointerEvent& event) override;
    void onSubmit() override { press(); }
};

// Toggle: a selectable switched on and off by clicks; tells its bindings the new state.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    REFLECT_TYPE(Toggle, Selectable)
  public:
    static void describe(TypeBuilder<Toggle>& t);

    UiBoolEvent onValueChanged;
    // Shown while on (its object is switched on and off), optional.
    Ref<SceneObject> graphic;

    void onCreate() override { showState(); }

    bool isOn() const { return isOn_; }
    // Changes the state and tells the bindings when it changed.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(PointerEvent& event) override;
    void onSubmit() override;

  private:
    void showState();
    bool isOn_ = true;
};

}  // namespace sb
