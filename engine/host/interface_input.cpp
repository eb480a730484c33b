#include "engine/host/interface_input.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace sb {
namespace {

// A trigger counts as pressed past this and as let go below the lower mark, so a trigger resting
// near half way does not chatter.
constexpr float kTriggerPressed = 0.5f;
constexpr float kTriggerReleased = 0.3f;

std::optional<UiKey> navigationKey(Key key) {
    switch (key) {
        case Key::Up:
            return UiKey::Up;
        case Key::Down:
            return UiKey::Down;
        case Key::Left:
            return UiKey::Left;
        case Key::Right:
            return UiKey::Right;
        case Key::Enter:
            return UiKey::Submit;
        case Key::Escape:
            return UiKey::Cancel;
        default:
            return std::nullopt;
    }
}

uint32_t bitOf(StickDirection d) {
    return 1u << static_cast<uint32_t>(d);
}

glm::vec2 directionOf(uint32_t bits) {
    auto on = [bits](StickDirection d) { return (bits & bitOf(d)) ? 1.0f : 0.0f; };
    return {on(StickDirection::Right) - on(StickDirection::Left),
            on(StickDirection::Up) - on(StickDirection::Down)};
}

ControlBindings loadLogged(World& world) {
    std::vector<LoadError> errors;
    ControlBindings bindings = ControlBindings::load(world.resources(), errors);
    for (const LoadError& e : errors) Log::error("INPUT", e.text());
    return bindings;
}

// The pad's part in the menus, for buttons that have no control to press: the d-pad moves the
// selection, South submits it and East backs out, as on the consoles' own menus.
std::optional<UiKey> navigationKey(GamepadButton button) {
    switch (button) {
        case GamepadButton::DpadUp:
            return UiKey::Up;
        case GamepadButton::DpadDown:
            return UiKey::Down;
        case GamepadButton::DpadLeft:
            return UiKey::Left;
        case GamepadButton::DpadRight:
            return UiKey::Right;
        case GamepadButton::South:
            return UiKey::Submit;
        case GamepadButton::East:
            return UiKey::Cancel;
        default:
            return std::nullopt;
    }
}

}  // namespace

InterfaceInput::InterfaceInput(World& world) : InterfaceInput(world, loadLogged(world)) {}

InterfaceInput::InterfaceInput(World& world, ControlBindings bindings)
    : world_(world), bindings_(std::move(bindings)) {
    if (!bindings_.joystick.control.empty()) joystick_.push_back(bindings_.joystick.control);
}

SceneObject* InterfaceInput::pressable(const ControlBindings::Controls& controls) const {
    EventSystem& events = world_.system<EventSystem>();
    for (const std::string& name : controls) {
        SceneObject* control = name.empty() ? nullptr : world_.find(name);
        auto* rect = control ? control->getComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        if (auto* selectable = control->getComponent<Selectable>();
            selectable && !selectable->isInteractable())
            continue;
        // Whatever lies on top at the centre would take a finger's touch there.
        SceneObject* hit = events.raycast(rect->screenRect().centre());
        if (hit && (hit == control || hit->isChildOf(*control))) return control;
    }
    return nullptr;
}

InterfaceInput::HeldPointer* InterfaceInput::held(int pointerId) {
    auto it = std::find_if(held_.begin(), held_.end(),
                           [pointerId](const HeldPointer& p) { return p.id == pointerId; });
    return it == held_.end() ? nullptr : &*it;
}

bool InterfaceInput::press(const ControlBindings::Controls& controls, int pointerId) {
    if (held(pointerId)) return true;
    SceneObject* control = pressable(controls);
    if (!control) return false;
    const glm::vec2 at = control->getComponent<RectTransform>()->screenRect().centre();
    world_.system<EventSystem>().pointerDown(pointerId, at);
    held_.push_back({pointerId, at});
    return true;
}

bool InterfaceInput::lift(int pointerId, bool cancel) {
    HeldPointer* p = held(pointerId);
    if (!p) return false;
    world_.system<EventSystem>().queuePointer(pointerId, p->position,
                                              cancel ? PointerPhase::Cancel : PointerPhase::Up);
    held_.erase(held_.begin() + (p - held_.data()));
    return true;
}

bool InterfaceInput::steering() const {
    return held_.end() != std::find_if(held_.begin(), held_.end(),
                                       [](const HeldPointer& p) { return p.id == kJoystickPointer; }) ||
           pressable(joystick_);
}

void InterfaceInput::padButton(int pad, GamepadButton button, bool pressed) {
    if (auto d = bindings_.directionFor(button)) {
        // Several pads steer together: a direction holds while any pad holds it.
        padDirections_ = pressed ? (padDirections_ | bitOf(*d)) : (padDirections_ & ~bitOf(*d));
        if (pressed && !steering())
            if (auto key = navigationKey(button)) world_.system<EventSystem>().queueKey(*key);
        return;
    }
    const int id = kFirstPadPointer + pad * kGamepadButtonCount + static_cast<int>(button);
    if (!pressed) {
        lift(id);
        return;
    }
    const ControlBindings::Controls* controls = bindings_.controlsFor(button);
    if (controls && press(*controls, id)) return;
    if (auto key = navigationKey(button)) world_.system<EventSystem>().queueKey(*key);
}

void InterfaceInput::triggers(const GamepadState& pad) {
    if (pad.pad < 0) return;
    if (triggersDown_.size() <= static_cast<size_t>(pad.pad))
        triggersDown_.resize(static_cast<size_t>(pad.pad) + 1);
    uint32_t& down = triggersDown_[static_cast<size_t>(pad.pad)];
    const std::pair<float, GamepadButton> pulls[] = {{pad.leftTrigger, GamepadButton::LeftTrigger},
                                                     {pad.rightTrigger, GamepadButton::RightTrigger}};
    for (uint32_t i = 0; i < 2; ++i) {
        const auto [pull, button] = pulls[i];
        const bool was = down & (1u << i);
        const bool is = was ? pull >= kTriggerReleased : pull > kTriggerPressed;
        if (was == is) continue;
        down = is ? (down | (1u << i)) : (down & ~(1u << i));
        padButton(pad.pad, button, is);
    }
}

glm::vec2 InterfaceInput::heldDirection() const {
    glm::vec2 d = directionOf(keyDirections_ | padDirections_);
    if (d == glm::vec2(0.0f)) d = stick_;
    const float length = glm::length(d);
    return length > 0.0f ? d / length : glm::vec2(0.0f);
}

void InterfaceInput::steer(glm::vec2 direction) {
    EventSystem& events = world_.system<EventSystem>();
    if (direction == glm::vec2(0.0f)) {
        lift(kJoystickPointer);
        return;
    }
    // A joystick held across a scene load belongs to the old scene: the new one's is pressed afresh.
    if (const PointerEvent* pointer = events.pointer(kJoystickPointer); pointer && !pointer->pointerDrag)
        lift(kJoystickPointer, true);
    if (HeldPointer* stick = held(kJoystickPointer)) {
        // A held thumb is never quite still. The pointer goes a pixel further out along the direction
        // and back, frame by frame, so the knob stays out even when the game springs it back (as the
        // end of a blow does), and the direction is exactly the same.
        nudged_ = !nudged_;
        stick->position = stickCentre_ + direction * (stickReach_ + (nudged_ ? 1.0f : 0.0f));
        events.pointerMove(kJoystickPointer, stick->position);
        return;
    }
    SceneObject* area = pressable(joystick_);
    if (!area) return;  // not on screen now: tried again next frame while the direction is held
    // Down at the centre and dragged out at once, as a thumb does: the drag is what keeps the knob
    // out; the press point stays the centre for the whole hold, even if the joystick floats to it.
    const UiRect screen = area->getComponent<RectTransform>()->screenRect();
    stickCentre_ = screen.centre();
    stickReach_ = std::max(bindings_.joystick.reach * 0.5f * std::min(screen.size.x, screen.size.y),
                           2.0f * events.dragThreshold);
    const glm::vec2 at = stickCentre_ + direction * stickReach_;
    events.pointerDown(kJoystickPointer, stickCentre_);
    events.pointerMove(kJoystickPointer, at);
    held_.push_back({kJoystickPointer, at});
}

void InterfaceInput::loseFocus() {
    // No release will come for what is held now; the touches are called off, not clicked.
    while (!held_.empty()) lift(held_.back().id, true);
    keyDirections_ = padDirections_ = 0;
    stick_ = glm::vec2(0.0f);
    triggersDown_.clear();
    if (!tapOnFocusLoss || bindings_.focusLost.empty()) return;
    if (SceneObject* control = pressable(bindings_.focusLost)) {
        const glm::vec2 at = control->getComponent<RectTransform>()->screenRect().centre();
        EventSystem& events = world_.system<EventSystem>();
        events.pointerDown(kFocusLostPointer, at);
        events.pointerUp(kFocusLostPointer, at);
    }
}

void InterfaceInput::deliver(const InputEvents& input) {
    EventSystem& events = world_.system<EventSystem>();
    const glm::vec2 screen(input.screenSize);
    if (screen.x > 0.0f && screen.y > 0.0f) events.setScreenSize(screen);
    const float height = events.screenSize().y;
    for (const PointerInput& p : input.pointers)
        events.queuePointer(p.id, {p.position.x, height - p.position.y}, p.phase);

    for (const KeyEvent& k : input.keys) {
        if (auto d = bindings_.directionFor(k.key)) {
            if (!k.repeat)
                keyDirections_ = k.pressed ? (keyDirections_ | bitOf(*d)) : (keyDirections_ & ~bitOf(*d));
            // With no joystick on screen the arrows move the selection, as in the menus.
            if (!k.pressed || steering()) continue;
        } else if (const ControlBindings::Controls* controls = bindings_.controlsFor(k.key)) {
            const int id = kFirstKeyPointer + static_cast<int>(k.key);
            if (!k.pressed) {
                lift(id);
                continue;
            }
            if (held(id) || press(*controls, id)) continue;  // the system's repeat is not a second press
        }
        if (k.pressed)
            if (auto key = navigationKey(k.key)) events.queueKey(*key);
    }
    for (const GamepadButtonEvent& b : input.gamepadButtons) padButton(b.pad, b.button, b.pressed);
    stick_ = glm::vec2(0.0f);
    for (const GamepadState& pad : input.gamepads) {
        triggers(pad);
        if (bindings_.joystick.leftStick && stick_ == glm::vec2(0.0f) &&
            glm::length(pad.leftStick) >= bindings_.joystick.deadZone)
            stick_ = pad.leftStick;
    }
    steer(heldDirection());
    if (input.focusLost) loseFocus();
}

}  // namespace sb
