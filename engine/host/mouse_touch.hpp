// Turns a mouse into one touch pointer: a press of the left button is a finger down, moving with the
// button held is a drag, the release lifts the finger. Moving without the button is not a touch.
#pragma once

#include "engine/host/input_events.hpp"

namespace sb {

class MouseTouch {
  public:
    static constexpr int kPointerId = 0;

    void press(glm::vec2 position, InputEvents& out);
    void release(glm::vec2 position, InputEvents& out);
    void move(glm::vec2 position, InputEvents& out);
    // The window lost the pointer (focus lost, cursor left while pressed): a held touch is cancelled.
    void cancel(InputEvents& out);
    bool down() const { return down_; }

  private:
    bool down_ = false;
    glm::vec2 last_{0.0f};
};

}  // namespace sb
