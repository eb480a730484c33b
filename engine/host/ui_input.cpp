/*
 * Passes one frame's screen size, pointers and key presses to the event system, with the size
 * first because the pointer flip depends on it.
 */
#include "engine/host/ui_input.hpp"

#include <optional>

#include "engine/core/world.hpp"
#include "engine/ui/event_system.hpp"

namespace sb {
namespace {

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

}  // namespace

void deliverToInterface(World& world, const InputEvents& input) {
    EventSystem& events = world.system<EventSystem>();
    const glm::vec2 screen(input.screenSize);
    if (screen.x > 0.0f && screen.y > 0.0f) events.setScreenSize(screen);
    // Read back, so a frame without a valid size flips with the previous one; at height 720, y 100
    // becomes 620.
    const float height = events.screenSize().y;
    for (const PointerInput& p : input.pointers)
        events.queuePointer(p.id, {p.position.x, height - p.position.y}, p.phase);
    // Releases queue nothing, while a repeat that arrives as pressed queues its key again.
    for (const KeyEvent& k : input.keys)
        if (k.pressed)
            if (auto key = navigationKey(k.key)) events.queueKey(*key);
}

}  // namespace sb
