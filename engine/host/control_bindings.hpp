// Which on-screen control each key and gamepad button stands for, read from a controls file
// (content/settings/controls.json). A binding names interface objects, never game code: a key
// presses the first of its controls that a finger could press at that moment, the joystick keys and
// the left stick drag the named joystick, and losing the window's focus taps a control (the pause
// button). InterfaceInput carries the bindings out; this file only reads and checks them.
//
// The file, with comments allowed:
//   {"keys":       {"J": ["Punch", "SwordAttack"], "Escape": ["Resume", "PauseButton"], ...},
//    "padButtons": {"South": ["StartPanel", "Jump"], "RightTrigger": "MagicKick", ...},
//    "joystick":   {"control": "JoyStick", "reach": 0.9, "deadZone": 0.25, "leftStick": true,
//                   "keys": {"Left": "left", "A": "left", ...}, "padButtons": {"DpadUp": "up", ...}},
//    "focusLost":  ["PauseButton"]}
// A control is an object name or path ("PausePanel/PausePanelBox/Resume"); a list is tried in order.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/read_context.hpp"
#include "engine/host/input_events.hpp"

namespace sb {

class Resources;

enum class StickDirection { Left, Right, Up, Down };

// The key or gamepad button of a name in a controls file ("J", "Space", "LeftShift", "South", ...).
std::optional<Key> keyByName(std::string_view name);
std::optional<GamepadButton> padButtonByName(std::string_view name);
std::string_view keyName(Key key);
// Every key name, separated by commas, for messages about a name that is none.
std::string keyNameList();
std::string_view padButtonName(GamepadButton button);

struct ControlBindings {
    static constexpr const char* kFile = "settings/controls.json";

    // Controls tried in order; the first one a finger could press now is pressed.
    using Controls = std::vector<std::string>;

    struct KeyBinding {
        Key key = Key::Unknown;
        Controls controls;
    };
    struct PadBinding {
        GamepadButton button = GamepadButton::South;
        Controls controls;
    };
    struct JoystickKey {
        Key key = Key::Unknown;
        StickDirection direction = StickDirection::Left;
    };
    struct JoystickPadButton {
        GamepadButton button = GamepadButton::DpadLeft;
        StickDirection direction = StickDirection::Left;
    };
    struct Joystick {
        std::string control;  // the joystick's area; empty: keys and pads do not steer
        // How far the knob is pulled from the centre, as a share of half the area's smaller side.
        float reach = 0.9f;
        // Left-stick deflection below this is no direction.
        float deadZone = 0.25f;
        bool leftStick = true;
        std::vector<JoystickKey> keys;
        std::vector<JoystickPadButton> padButtons;
    };

    std::vector<KeyBinding> keys;
    std::vector<PadBinding> padButtons;
    Joystick joystick;
    Controls focusLost;

    // The controls of a key or pad button; null when it has none.
    const Controls* controlsFor(Key key) const;
    const Controls* controlsFor(GamepadButton button) const;
    std::optional<StickDirection> directionFor(Key key) const;
    std::optional<StickDirection> directionFor(GamepadButton button) const;

    // Reads a parsed controls file. Every problem is added to `ctx` with its JSON path; the entry in
    // error is left out and the others are kept.
    static ControlBindings read(const nlohmann::json& doc, ReadContext& ctx);
    // Reads and checks a controls file's text; `file` names it in the errors.
    static ControlBindings parse(const std::string& text, const std::string& file,
                                 std::vector<LoadError>& errors);
    // The controls file of the resources (kFile). A missing file is an error too: without it, keys
    // and pads only move the interface's selection.
    static ControlBindings load(const Resources& resources, std::vector<LoadError>& errors);
};

}  // namespace sb
