// Hands a frame's device input to the interface's event system, the same in every host (desktop,
// web, headless tests): pointers flipped from the window's y-down pixels to the interface's y-up
// screen space, the screen size, keys and gamepads pressed on the on-screen controls, and the
// navigation keys the controls did not take.
//
// Keys and pad buttons do what a finger on their control would do: a press becomes a pointer down
// at the centre of the control's screen rectangle and the release lifts it, queued on the event
// system like a touch, so a hidden, covered or disabled control does nothing for its key either.
// Of a key's controls the first one a finger could press now is taken (active, interactable, on top
// at its centre); a key none of whose controls can be pressed falls through to navigation (arrows,
// Enter = submit, Escape = cancel). The joystick keys, the d-pad and the left stick hold a pointer
// on the joystick and drag it towards their direction (diagonals too) until all are let go; with no
// joystick on screen the arrows and the d-pad move the selection instead (South submits, East backs
// out, for pad buttons with nothing to press). When the window loses focus every held pointer is
// cancelled and the focus-lost control is tapped.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/host/control_bindings.hpp"
#include "engine/host/input_events.hpp"

namespace sb {

class World;
class SceneObject;

class InterfaceInput {
  public:
    // Pointer ids of the pointers that keys and pads put down, far above any finger's or bot's.
    static constexpr int kJoystickPointer = 1000;
    static constexpr int kFocusLostPointer = 1001;
    static constexpr int kFirstKeyPointer = 1002;
    static constexpr int kFirstPadPointer = 1200;

    // With the bindings of the world's controls file; problems in it are logged with the file and
    // the entry, and the entries in error are left out.
    explicit InterfaceInput(World& world);
    InterfaceInput(World& world, ControlBindings bindings);
    InterfaceInput(const InterfaceInput&) = delete;
    InterfaceInput& operator=(const InterfaceInput&) = delete;

    // Queues one frame's input on the event system; call it before the frame runs.
    void deliver(const InputEvents& input);

    // Whether losing the focus taps the focus-lost control (off while a bot plays in the window).
    bool tapOnFocusLoss = true;

    // The direction the keys and pads hold now: a unit vector or zero, x right and y up.
    glm::vec2 heldDirection() const;
    const ControlBindings& bindings() const { return bindings_; }

    // The first of the controls a finger could press now, or null.
    SceneObject* pressable(const ControlBindings::Controls& controls) const;

  private:
    struct HeldPointer {
        int id = 0;
        glm::vec2 position{0.0f};
    };

    // False when none of the controls can be pressed.
    bool press(const ControlBindings::Controls& controls, int pointerId);
    // Lifts a held pointer; false when it was not held.
    bool lift(int pointerId, bool cancel = false);
    HeldPointer* held(int pointerId);
    // Whether the joystick is held or could be pressed: its keys steer it then, else they navigate.
    bool steering() const;
    void padButton(int pad, GamepadButton button, bool pressed);
    void triggers(const GamepadState& pad);
    void steer(glm::vec2 direction);
    void loseFocus();

    World& world_;
    ControlBindings bindings_;
    ControlBindings::Controls joystick_;  // the joystick's control as a list of one (or none)
    std::vector<HeldPointer> held_;
    uint32_t keyDirections_ = 0;  // one bit per StickDirection
    uint32_t padDirections_ = 0;
    glm::vec2 stick_{0.0f};
    glm::vec2 stickCentre_{0.0f};
    float stickReach_ = 0.0f;
    bool nudged_ = false;
    std::vector<uint32_t> triggersDown_;  // per pad: bit 0 left trigger, bit 1 right trigger
};

}  // namespace sb
