// A menu button that the input actions "Up", "Down", "Left" and "Right" move away from: while it is
// the selected interface element, such a press selects its neighbour in that direction. It plays a
// sound when it is selected and when it is pressed.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/pointer_event.hpp"

#include "game/fighters/input_manager.hpp"

namespace sb::fighters {

// The menus' scene-loader base does not exist yet; this derives from Component until it does.
class UIButtonEvents : public Component,
                       public ISelectHandler,
                       public ISubmitHandler,
                       public IPointerDownHandler {
    REFLECT_TYPE(UIButtonEvents, Component)
  public:
    static constexpr double kSilentAfterActivation = 0.1;  // real seconds without the select sound

    std::string SFXOnButtonSelect;
    std::string SFXOnButtonPress;
    bool selectOnStart = false;
    Ref<InputManager> inputmanager;

    static void describe(TypeBuilder<UIButtonEvents>& t);
    void onActivate() override;
    void onDeactivate() override;

    void OnInputEvent(InputAction action, BUTTONSTATE buttonState);

    void onSelect() override;
    void onSubmit() override;
    void onPointerDown(PointerEvent& event) override;

  private:
    Routine selectNeighbour(MoveDirection direction);

    double activatedAt_ = 0.0;
};

}  // namespace sb::fighters
