/*
 * Turns element paths into pointer input: a path gives a screen point, a raycast tells what lies
 * there, and each down, move or up event is followed by one frame. fingers_ remembers where each
 * finger that is down was put, so dragTo and release act only on an id touched earlier and
 * otherwise return without running a frame.
 */
#include "engine/ui/touch_driver.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace sb {
namespace {
std::string inQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}
}  // namespace

TouchDriver::TouchDriver(World& world, double frameSeconds)
    : world_(world), events_(world.system<EventSystem>()), frameSeconds_(frameSeconds) {}

void TouchDriver::frames(int n) {
    for (int i = 0; i < n; ++i) world_.frame(frameSeconds_);
}

bool TouchDriver::centreOf(std::string_view path, glm::vec2& out, std::string* why) {
    SceneObject* o = world_.find(path);
    if (!o) {
        if (why) *why = "no active object " + inQuotes(path);
        return false;
    }
    auto* rt = o->getComponent<RectTransform>();
    if (!rt) {
        if (why) *why = inQuotes(path) + " has no RectTransform";
        return false;
    }
    out = rt->screenRect().centre();
    return true;
}

TouchResult TouchDriver::check(SceneObject& target, const glm::vec2& at) {
    SceneObject* hit = events_.raycast(at);
    // A hit on a descendant counts too, such as a label inside the button that was asked for.
    if (hit && (hit == &target || hit->isChildOf(target))) return {true, {}};
    TouchResult r;
    r.message = "a touch at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") for " +
                inQuotes(target.path());
    r.message += " lands on ";
    r.message += hit ? inQuotes(hit->path()) : std::string("nothing");
    return r;
}

TouchResult TouchDriver::touchDown(std::string_view path, int pointerId) {
    glm::vec2 at;
    TouchResult result;
    if (!centreOf(path, at, &result.message)) return result;
    // Tested before the touch, since the frame that follows may move or hide what was there. The
    // touch is sent even when the test fails. No frame has run since centreOf found the path, so
    // the second lookup finds it again.
    result = check(*world_.find(path), at);
    touchDownAt(at, pointerId);
    return result;
}

TouchResult TouchDriver::press(std::string_view path, int pointerId) {
    TouchResult result = touchDown(path, pointerId);
    if (fingers_.count(pointerId)) release(pointerId);
    return result;
}

void TouchDriver::touchDownAt(const glm::vec2& screen, int pointerId) {
    fingers_[pointerId] = screen;
    events_.pointerDown(pointerId, screen);
    frames(1);
}

void TouchDriver::dragTo(const glm::vec2& screen, int steps, int pointerId) {
    auto it = fingers_.find(pointerId);
    if (it == fingers_.end()) return;
    const glm::vec2 from = it->second;
    // Zero steps would send no move yet still record the finger at its destination.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // Measured from the start, not added up step by step: 0 to 100 in five steps gives 20, 40,
        // 60, 80, 100.
        const glm::vec2 at = from + (screen - from) * (static_cast<float>(i) / static_cast<float>(steps));
        events_.pointerMove(pointerId, at);
        frames(1);
    }
    it->second = screen;
}

void TouchDriver::release(int pointerId) {
    auto it = fingers_.find(pointerId);
    if (it == fingers_.end()) return;
    events_.pointerUp(pointerId, it->second);
    fingers_.erase(it);
    frames(1);
}

}  // namespace sb
