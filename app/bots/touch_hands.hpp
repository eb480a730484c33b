// A bot's fingers: they find interface elements by name, as an eye finds them on the screen, and
// touch them through the interface event system's pointer entry, where a window's mouse arrives
// too. Touches queued during a frame are delivered in order and reach the interface in the next
// frame's input step.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/host/input_events.hpp"

namespace sb {
class World;
class SceneObject;
}  // namespace sb

namespace sb::bots {

class TouchHands {
  public:
    explicit TouchHands(World& world) : world_(world) {}

    // The active element with this name on a canvas tagged "ingamegui", or null.
    SceneObject* element(std::string_view name) const;
    bool visible(std::string_view name) const { return element(name) != nullptr; }
    // The first active element on such a canvas that the test accepts, or null.
    SceneObject* elementWhere(const std::function<bool(const SceneObject&)>& accept) const;
    // The centre of an active element in screen pixels (origin bottom-left, y up); false without one.
    bool centreOf(std::string_view name, glm::vec2& out) const;

    // Finger down on the element now, up again one frame later; false when the element is not shown.
    bool tap(std::string_view name, int finger);
    bool tap(SceneObject& element, int finger);
    // Finger down on the element and kept there until lift().
    bool hold(std::string_view name, int finger);
    bool hold(SceneObject& element, int finger);
    // A finger that is down slides to a screen point (pixels, y up); nothing for a finger that is up.
    void slide(int finger, const glm::vec2& to);
    void lift(int finger);
    bool isDown(int finger) const { return fingers_.count(finger) != 0; }

    // Steers a joystick with a finger that stays down: the first call puts it on the joystick's
    // centre (nothing happens while the joystick is not shown), later calls move it `reach` pixels
    // from there in the direction (x right, y up on screen), or back to the centre for a zero one.
    // (The level's floating joystick jumps to the first finger that touches the screen, so a thumb
    // kept on it keeps it in place.)
    void steer(std::string_view joystick, const glm::vec2& direction, float reach, int finger);

    // Sends this frame's touches to the interface; called once after act().
    void deliver();

  private:
    struct Finger {
        glm::vec2 at{0.0f};      // screen pixels, y up
        glm::vec2 anchor{0.0f};  // where it went down
        float tremble = 1.0f;    // pixels across the push, alternating
        int steadyFrames = 0;    // frames since the last tremble
        bool liftNextFrame = false;
    };
    void queue(int finger, PointerPhase phase, const glm::vec2& at);

    World& world_;
    std::map<int, Finger> fingers_;
    std::vector<PointerInput> pending_;  // positions in screen pixels, y up
    mutable std::vector<SceneObject*> canvases_;
};

}  // namespace sb::bots
