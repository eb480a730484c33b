/*
 * Plays the on-screen controls from keyboard and gamepad by making pointer events at the controls'
 * positions. Each frame deliver passes the input to handle, which presses or lifts one pointer per
 * matching binding and then calls steer once with the combined direction. The list held_ links
 * these steps: press and steer add to it, lift removes from it, and onDeactivate lifts whatever is
 * left. The codecs above turn key and button names in scene data into enum values and back.
 */
#include "game/fighters/keyboard_controls.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

#include "game/fighters/input_manager.hpp"
#include "game/fighters/ui_joystick.hpp"

namespace sb {
namespace {

using fighters::KeyName;
using fighters::PadButtonName;

// Read and searched in both directions, by name when loading and by value when saving. Names must
// match exactly, including case, so "space" is not accepted for "Space".
constexpr std::pair<std::string_view, Key> kKeyNames[] = {
    {"A", Key::A},
    {"B", Key::B},
    {"C", Key::C},
    {"D", Key::D},
    {"E", Key::E},
    {"F", Key::F},
    {"G", Key::G},
    {"H", Key::H},
    {"I", Key::I},
    {"J", Key::J},
    {"K", Key::K},
    {"L", Key::L},
    {"M", Key::M},
    {"N", Key::N},
    {"O", Key::O},
    {"P", Key::P},
    {"Q", Key::Q},
    {"R", Key::R},
    {"S", Key::S},
    {"T", Key::T},
    {"U", Key::U},
    {"V", Key::V},
    {"W", Key::W},
    {"X", Key::X},
    {"Y", Key::Y},
    {"Z", Key::Z},
    {"0", Key::Num0},
    {"1", Key::Num1},
    {"2", Key::Num2},
    {"3", Key::Num3},
    {"4", Key::Num4},
    {"5", Key::Num5},
    {"6", Key::Num6},
    {"7", Key::Num7},
    {"8", Key::Num8},
    {"9", Key::Num9},
    {"Space", Key::Space},
    {"Enter", Key::Enter},
    {"Escape", Key::Escape},
    {"Tab", Key::Tab},
    {"Backspace", Key::Backspace},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift},
    {"LeftControl", Key::LeftControl},
    {"RightControl", Key::RightControl},
    {"LeftAlt", Key::LeftAlt},
    {"RightAlt", Key::RightAlt},
    {"F1", Key::F1},
    {"F2", Key::F2},
    {"F3", Key::F3},
    {"F4", Key::F4},
    {"F5", Key::F5},
    {"F6", Key::F6},
    {"F7", Key::F7},
    {"F8", Key::F8},
    {"F9", Key::F9},
    {"F10", Key::F10},
    {"F11", Key::F11},
    {"F12", Key::F12},
};

constexpr std::pair<std::string_view, GamepadButton> kPadButtonNames[] = {
    {"South", GamepadButton::South},
    {"East", GamepadButton::East},
    {"West", GamepadButton::West},
    {"North", GamepadButton::North},
    {"LeftBumper", GamepadButton::LeftBumper},
    {"RightBumper", GamepadButton::RightBumper},
    {"Back", GamepadButton::Back},
    {"Start", GamepadButton::Start},
    {"Guide", GamepadButton::Guide},
    {"LeftThumb", GamepadButton::LeftThumb},
    {"RightThumb", GamepadButton::RightThumb},
    {"DpadUp", GamepadButton::DpadUp},
    {"DpadRight", GamepadButton::DpadRight},
    {"DpadDown", GamepadButton::DpadDown},
    {"DpadLeft", GamepadButton::DpadLeft},
};

// Looks the text up in the table and leaves out untouched on failure. A value that is not a string
// and a string that is not in the table end in the same error.
template <class E, size_t N>
void readName(const json& j, E& out, const std::pair<std::string_view, E> (&names)[N], const char* what,
              ReadContext& ctx) {
    if (j.is_string()) {
        const auto text = j.get<std::string>();
        for (const auto& [name, value] : names) {
            if (name == text) {
                out = value;
                return;
            }
        }
    }
    // The message lists every accepted name, so whoever edits the scene data can correct it from
    // the error alone.
    std::string list;
    for (const auto& [name, value] : names) list += (list.empty() ? "" : ", ") + std::string(name);
    ctx.error(std::string("expected a ") + what + " name (" + list + "), got " + describeJson(j));
}

// A value that is not in the table, such as Key::Unknown, is written as null, and readName reports
// an error if that null is read back.
template <class E, size_t N>
json writeName(E value, const std::pair<std::string_view, E> (&names)[N]) {
    for (const auto& [name, v] : names)
        if (v == value) return std::string(name);
    return nullptr;
}

}  // namespace

void Codec<KeyName>::read(const json& j, KeyName& out, ReadContext& ctx) {
    readName(j, out.key, kKeyNames, "key", ctx);
}
json Codec<KeyName>::write(const KeyName& k) {
    return writeName(k.key, kKeyNames);
}

void Codec<PadButtonName>::read(const json& j, PadButtonName& out, ReadContext& ctx) {
    readName(j, out.button, kPadButtonNames, "gamepad button", ctx);
}
json Codec<PadButtonName>::write(const PadButtonName& b) {
    return writeName(b.button, kPadButtonNames);
}

namespace fighters {
namespace {

// One bit per direction lets several be held at once and lets keyboard and d-pad states be merged
// with a plain OR.
constexpr uint32_t kLeft = 1, kRight = 2, kUp = 4, kDown = 8;

// Zero means "not a direction key". handle relies on that to separate steering from bindings, so a
// binding on W, A, S, D or an arrow key is not reached.
uint32_t directionBit(Key key) {
    switch (key) {
        case Key::Left:
        case Key::A:
            return kLeft;
        case Key::Right:
        case Key::D:
            return kRight;
        case Key::Up:
        case Key::W:
            return kUp;
        case Key::Down:
        case Key::S:
            return kDown;
        default:
            return 0;
    }
}

uint32_t directionBit(GamepadButton button) {
    switch (button) {
        case GamepadButton::DpadLeft:
            return kLeft;
        case GamepadButton::DpadRight:
            return kRight;
        case GamepadButton::DpadUp:
            return kUp;
        case GamepadButton::DpadDown:
            return kDown;
        default:
            return 0;
    }
}

// Opposite directions cancel: left and right together give x = 0. Right and up give (1, 1), which
// heldDirection shortens to about (0.71, 0.71).
glm::vec2 directionOf(uint32_t bits) {
    return {((bits & kRight) ? 1.0f : 0.0f) - ((bits & kLeft) ? 1.0f : 0.0f),
            ((bits & kUp) ? 1.0f : 0.0f) - ((bits & kDown) ? 1.0f : 0.0f)};
}

KeyBinding keyBinding(Key key, std::string action, std::string op = {}) {
    KeyBinding b;
    b.key.key = key;
    b.action = std::move(action);
    b.op = std::move(op);
    return b;
}

PadBinding padBinding(GamepadButton button, std::string action, std::string op = {}) {
    PadBinding b;
    b.button.button = button;
    b.action = std::move(action);
    b.op = std::move(op);
    return b;
}

// Both binding types inherit these three fields from ControlTarget, so one template registers them
// for both.
template <class B>
void describeTarget(TypeBuilder<B>& t) {
    t.field("control", &B::control).field("action", &B::action).field("op", &B::op);
}

}  // namespace

void KeyBinding::describe(TypeBuilder<KeyBinding>& t) {
    t.field("key", &KeyBinding::key);
    describeTarget(t);
}

void PadBinding::describe(TypeBuilder<PadBinding>& t) {
    t.field("button", &PadBinding::button);
    describeTarget(t);
}

// Entries with an empty action name an operation instead, because find looks at the action first.
// An entry's position in its list also decides its pointer id, see handle.
KeyboardControls::KeyboardControls() {
    keys = {keyBinding(Key::J, "Punch"),
            keyBinding(Key::K, "Kick"),
            keyBinding(Key::Space, "Jump"),
            keyBinding(Key::L, "Defend"),
            keyBinding(Key::LeftShift, "Run"),
            keyBinding(Key::RightShift, "Run"),
            keyBinding(Key::G, "GrabCombo"),
            keyBinding(Key::H, "GRABCOMBO"),
            keyBinding(Key::M, "MAGICKICK"),
            keyBinding(Key::P, "", "intant_power_btn_pressed"),
            keyBinding(Key::E, "", "medic_presssed"),
            keyBinding(Key::Escape, "", "game_pause")};
    padButtons = {
        padBinding(GamepadButton::South, "Jump"),          padBinding(GamepadButton::West, "Punch"),
        padBinding(GamepadButton::North, "Kick"),          padBinding(GamepadButton::East, "Defend"),
        padBinding(GamepadButton::RightBumper, "Run"),     padBinding(GamepadButton::LeftBumper, "GrabCombo"),
        padBinding(GamepadButton::Start, "", "game_pause")};
}

void KeyboardControls::describe(TypeBuilder<KeyboardControls>& t) {
    t.field("keys", &KeyboardControls::keys)
        .field("padButtons", &KeyboardControls::padButtons)
        .field("joystick", &KeyboardControls::joystick)
        .field("stickReach", &KeyboardControls::stickReach)
        .field("padDeadZone", &KeyboardControls::padDeadZone);
}

void KeyboardControls::deliver(World& world, const InputEvents& input) {
    auto* controls = world.findObjectOfType<KeyboardControls>();
    if (controls && controls->isLive()) controls->handle(input);
}

void KeyboardControls::onDeactivate() {
    // Fingers that keys put down are lifted, so no control stays pressed after the scene.
    if (held_.empty()) return;
    if (auto* events = world().findSystem<EventSystem>())
        for (const HeldPointer& p : held_) events->pointerUp(p.id, p.position);
    held_.clear();
    // steer returns early when the direction equals steering_, so this must go back to zero along
    // with the list; otherwise the same direction held later would not press the joystick again.
    steering_ = glm::vec2(0.0f);
}

void KeyboardControls::handle(const InputEvents& input) {
    for (const KeyEvent& k : input.keys) {
        // A held key counts as one press, so the repeats sent while it is down are dropped.
        if (k.repeat) continue;
        if (const uint32_t bit = directionBit(k.key)) {
            directionKeys_ = k.pressed ? (directionKeys_ | bit) : (directionKeys_ & ~bit);
            continue;
        }
        // The loop does not stop at the first match, so one key may drive several bindings, each
        // with its own pointer.
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].key.key != k.key) continue;
            // The id comes from the position in the list, so the release finds the pointer its
            // press made: index 2 gives 901 + 2 = 903. The lists must therefore not be reordered
            // while a key is down.
            const int id = kFirstButtonPointer + static_cast<int>(i);
            if (k.pressed)
                press(keys[i], id);
            else
                lift(id);
        }
    }
    for (const GamepadButtonEvent& b : input.gamepadButtons) {
        if (const uint32_t bit = directionBit(b.button)) {
            padDirections_ = b.pressed ? (padDirections_ | bit) : (padDirections_ & ~bit);
            continue;
        }
        for (size_t i = 0; i < padButtons.size(); ++i) {
            if (padButtons[i].button.button != b.button) continue;
            // Pad ids continue after the key ids. With the 12 default keys using 901 to 912, the
            // first pad button gets 913.
            const int id = kFirstButtonPointer + static_cast<int>(keys.size() + i);
            if (b.pressed)
                press(padButtons[i], id);
            else
                lift(id);
        }
    }
    // The stick is read afresh on each call, and the first pad pushed to the dead zone or beyond
    // wins; weaker pushes count as no direction.
    stick_ = glm::vec2(0.0f);
    for (const GamepadState& pad : input.gamepads) {
        if (glm::length(pad.leftStick) >= padDeadZone) {
            stick_ = pad.leftStick;
            break;
        }
    }
    steer(heldDirection());
}

// Keys and d-pad take precedence over the stick. The stick is used when none of them is held, or
// when those held cancel out.
glm::vec2 KeyboardControls::heldDirection() const {
    glm::vec2 d = directionOf(directionKeys_ | padDirections_);
    if (d == glm::vec2(0.0f)) d = stick_;
    const float length = glm::length(d);
    return length > 0.0f ? d / length : glm::vec2(0.0f);
}

// Only the first name that is not empty is tried. An action that matches no live button gives null
// even when the target also names an op.
SceneObject* KeyboardControls::find(const ControlTarget& target) const {
    if (!target.control.empty()) return world().find(target.control);
    if (!target.action.empty()) {
        for (UIButton* b : world().findObjectsOfType<UIButton>())
            if (b->isLive() && (b->actionDown == target.action || b->actionUp == target.action))
                return &b->object();
        return nullptr;
    }
    if (!target.op.empty()) {
        for (Button* b : world().findObjectsOfType<Button>()) {
            if (!b->isLive()) continue;
            // A click may call several operations; one match is enough, and bindings without an
            // operation are skipped.
            for (const Binding& binding : b->onClick.bindings())
                if (binding.op() && binding.op()->name == target.op) return &b->object();
        }
    }
    return nullptr;
}

void KeyboardControls::press(const ControlTarget& target, int pointerId) {
    // A pointer that is still down is not pressed again, which keeps at most one entry per id in
    // held_.
    if (std::any_of(held_.begin(), held_.end(),
                    [pointerId](const HeldPointer& p) { return p.id == pointerId; }))
        return;
    SceneObject* control = find(target);
    auto* rect = control ? control->getComponent<RectTransform>() : nullptr;
    if (!rect) return;  // hidden or missing: the key does nothing, as a finger would find nothing there
    const glm::vec2 at = rect->screenRect().centre();
    world().system<EventSystem>().pointerDown(pointerId, at);
    // The position is kept so that lift releases where the press happened, even if the control has
    // moved since.
    held_.push_back({pointerId, at});
}

void KeyboardControls::lift(int pointerId) {
    auto it = std::find_if(held_.begin(), held_.end(),
                           [pointerId](const HeldPointer& p) { return p.id == pointerId; });
    // Nothing to lift is normal: the press may have found no control, or onDeactivate may already
    // have lifted it.
    if (it == held_.end()) return;
    world().system<EventSystem>().pointerUp(pointerId, it->position);
    held_.erase(it);
}

SceneObject* KeyboardControls::joystickObject() const {
    if (!joystick.empty()) return world().find(joystick);
    for (UIJoystick* stick : world().findObjectsOfType<UIJoystick>())
        if (stick->isLive()) return &stick->object();
    return nullptr;
}

// Compares the wanted direction with the one shown. No change does nothing, zero lifts the
// pointer, a first direction presses it and a later one drags it.
void KeyboardControls::steer(glm::vec2 direction) {
    if (direction == steering_) return;
    // lift and push_back change held_ and so invalidate this iterator; every branch that calls one
    // of them leaves it unused afterwards.
    auto heldStick = std::find_if(held_.begin(), held_.end(),
                                  [](const HeldPointer& p) { return p.id == kJoystickPointer; });
    if (direction == glm::vec2(0.0f)) {
        lift(kJoystickPointer);
        steering_ = direction;
        return;
    }
    SceneObject* area = joystickObject();
    auto* rect = area ? area->getComponent<RectTransform>() : nullptr;
    if (!rect) {
        lift(kJoystickPointer);
        // Recorded as no direction, so the next call with a direction tries again and picks up a
        // joystick that has appeared meanwhile.
        steering_ = glm::vec2(0.0f);
        return;
    }
    // The knob's reach in screen pixels: its radius in local units times the canvas's scale.
    const UiRect local = rect->rect();
    const UiRect screen = rect->screenRect();
    // An area 200 units wide shown 300 pixels wide gives a scale of 1.5; with a radius of 100 and
    // a stickReach of 0.9 the reach is 135 pixels. A zero width falls back to 1 instead of
    // dividing by it.
    const float scale = local.size.x > 0.0f ? screen.size.x / local.size.x : 1.0f;
    const auto* stick = area->getComponent<UIJoystick>();
    // An area without a UIJoystick component uses half its own width as the radius.
    const float reach = (stick ? stick->radius : 0.5f * local.size.x) * stickReach * scale;
    EventSystem& events = world().system<EventSystem>();
    if (heldStick == held_.end()) {
        // The press point stays the centre for the whole hold, even if the joystick floats to the finger.
        const glm::vec2 centre = screen.centre();
        const glm::vec2 at = centre + direction * reach;
        events.pointerDown(kJoystickPointer, at);
        held_.push_back({kJoystickPointer, at});
        pressCentre_ = centre;
    } else {
        // Measured from the centre saved at the press, not from the previous position, so
        // successive moves do not add up.
        heldStick->position = pressCentre_ + direction * reach;
        events.pointerMove(kJoystickPointer, heldStick->position);
    }
    steering_ = direction;
}

}  // namespace fighters
}  // namespace sb
