// Drives the interface as fingers would, for tests and bots: finds an element by object path and
// touches the centre of its rectangle through the event system's input queue, running the frames in
// between. Whatever lies on top at that point gets the touch, exactly as on a phone.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

namespace sb {

class World;
class SceneObject;
class EventSystem;

struct TouchResult {
    // The touch landed on the element or on something inside it.
    bool ok = false;
    // Why not: no such active element, or what was hit instead.
    std::string message;
    explicit operator bool() const { return ok; }
};

class TouchDriver {
  public:
    explicit TouchDriver(World& world, double frameSeconds = 1.0 / 60.0);

    // The centre of an active element's rectangle in screen pixels; false when there is none.
    bool centreOf(std::string_view path, glm::vec2& out, std::string* why = nullptr);

    // Pointer down at the element's centre, one frame, pointer up there, one frame.
    TouchResult press(std::string_view path, int pointerId = 0);
    // Pointer down at the element's centre and one frame; the finger stays down.
    TouchResult touchDown(std::string_view path, int pointerId = 0);
    // Pointer down at a screen point and one frame.
    void touchDownAt(const glm::vec2& screen, int pointerId = 0);
    // Moves a finger that is down to a screen point in equal steps, one frame each.
    void dragTo(const glm::vec2& screen, int steps = 5, int pointerId = 0);
    // Lifts a finger where it is, then one frame.
    void release(int pointerId = 0);

    void frames(int n);

  private:
    TouchResult check(SceneObject& target, const glm::vec2& at);

    World& world_;
    EventSystem& events_;
    double frameSeconds_;
    std::map<int, glm::vec2> fingers_;
};

}  // namespace sb
