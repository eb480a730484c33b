/*
 * Tracks one held flag and the last position, and appends pointer events to the caller's frame
 * input; a second press, or anything else while nothing is held, is ignored.
 */
#include "engine/host/mouse_touch.hpp"

namespace sb {

void MouseTouch::press(glm::vec2 position, InputEvents& out) {
    if (down_) return;
    down_ = true;
    last_ = position;
    out.pointers.push_back({kPointerId, PointerPhase::Down, position});
}

void MouseTouch::release(glm::vec2 position, InputEvents& out) {
    if (!down_) return;
    // Needs down_ still set: a release away from last_ first records the drag there, while one at
    // last_ adds just the Up.
    move(position, out);
    down_ = false;
    out.pointers.push_back({kPointerId, PointerPhase::Up, position});
}

void MouseTouch::move(glm::vec2 position, InputEvents& out) {
    if (!down_ || position == last_) return;
    last_ = position;
    // Several moves within one frame collapse into the latest: the interface reads positions per frame.
    if (!out.pointers.empty() && out.pointers.back().id == kPointerId &&
        out.pointers.back().phase == PointerPhase::Move) {
        out.pointers.back().position = position;
        return;
    }
    out.pointers.push_back({kPointerId, PointerPhase::Move, position});
}

void MouseTouch::cancel(InputEvents& out) {
    if (!down_) return;
    down_ = false;
    out.pointers.push_back({kPointerId, PointerPhase::Cancel, last_});
}

}  // namespace sb
