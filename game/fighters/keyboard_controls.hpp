// Keyboard and gamepad for the on-screen controls. A key does what a finger on the control would
// do: it becomes a pointer pressed and lifted at the centre of the control, queued on the interface's
// event system, so a hidden control does nothing for its key and a covered or disabled one behaves
// for the key as it does for a touch. The direction keys (arrows, WASD), the gamepad's left stick
// and its pad press the joystick and drag its knob towards the direction.
//
// A binding finds its control by one of three names, the first one given: `control` (an object name
// or path), `action` (the live UIButton raising that action) or `op` (the live Button whose click
// calls that operation, such as "game_pause"). The application hands each frame's device input to
// KeyboardControls::deliver(world, input) next to deliverToInterface(world, input), before
// world.frame(); with no live KeyboardControls in the scene, keys only navigate the interface.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/codec.hpp"
#include "engine/core/component.hpp"
#include "engine/host/input_events.hpp"

namespace sb {

class World;
class SceneObject;

namespace fighters {

// A key by name in scene data ("J", "Space", "LeftShift", "Escape", ...).
struct KeyName {
    Key key = Key::Unknown;
};
// A gamepad button by its position name ("South", "East", "DpadUp", ...).
struct PadButtonName {
    GamepadButton button = GamepadButton::South;
};

// What a key or pad button presses: the first of control, action and op that is not empty.
struct ControlTarget {
    std::string control;  // object name or path
    std::string action;   // a UIButton's actionDown or actionUp
    std::string op;       // an operation a Button's click calls
};

// {"key": "J", "action": "Punch"}
struct KeyBinding : ControlTarget {
    REFLECT_RECORD(KeyBinding)
  public:
    KeyName key;
    static void describe(TypeBuilder<KeyBinding>& t);
};

// {"button": "Start", "op": "game_pause"}
struct PadBinding : ControlTarget {
    REFLECT_RECORD(PadBinding)
  public:
    PadButtonName button;
    static void describe(TypeBuilder<PadBinding>& t);
};

class KeyboardControls : public Component {
    REFLECT_TYPE(KeyboardControls, Component)
  public:
    // Pointer ids of the pointers that keys make; far above any finger's.
    static constexpr int kJoystickPointer = 900;
    static constexpr int kFirstButtonPointer = 901;

    // The default set: J punch, K kick, Space jump, L defend, Shift run, G grab, H grab combo,
    // M magic kick, P instant power kill, E medic kit, Escape pause; pad South jump, West punch,
    // North kick, East defend, the bumpers run and grab, Start pause.
    std::vector<KeyBinding> keys;
    std::vector<PadBinding> padButtons;
    // The joystick's area (object name or path); empty: the live UIJoystick.
    std::string joystick;
    float stickReach = 0.9f;    // how far the direction keys push the knob, as a share of its radius
    float padDeadZone = 0.25f;  // left-stick deflection below this is no direction

    KeyboardControls();
    static void describe(TypeBuilder<KeyboardControls>& t);
    void onDeactivate() override;

    // Turns one frame's keys and pad input into pointers on the event system of `world`, through
    // the first live KeyboardControls; nothing when there is none.
    static void deliver(World& world, const InputEvents& input);
    void handle(const InputEvents& input);

    // The direction the keys and pad hold now: a unit vector or zero, x right and y up.
    glm::vec2 heldDirection() const;

  private:
    struct HeldPointer {
        int id = 0;
        glm::vec2 position{0.0f};
    };

    void press(const ControlTarget& target, int pointerId);
    void lift(int pointerId);
    void steer(glm::vec2 direction);
    SceneObject* find(const ControlTarget& target) const;
    SceneObject* joystickObject() const;

    std::vector<HeldPointer> held_;
    uint32_t directionKeys_ = 0;  // bits: left, right, up, down
    uint32_t padDirections_ = 0;  // the pad's d-pad, same bits
    glm::vec2 stick_{0.0f};
    glm::vec2 steering_{0.0f};     // the direction the joystick pointer shows now
    glm::vec2 pressCentre_{0.0f};  // the joystick's centre when the direction keys pressed it
};

}  // namespace fighters

template <>
struct Codec<fighters::KeyName> {
    static void read(const json& j, fighters::KeyName& out, ReadContext& ctx);
    static json write(const fighters::KeyName& k);
};
template <>
struct Codec<fighters::PadButtonName> {
    static void read(const json& j, fighters::PadButtonName& out, ReadContext& ctx);
    static json write(const fighters::PadButtonName& b);
};

}  // namespace sb
