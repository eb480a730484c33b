#include "app/bots/touch_hands.hpp"

#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

#include "game/names/tags.hpp"

#include "app/bots/hud_names.hpp"

namespace sb::bots {
namespace {

constexpr int kTrembleFrames = 4;

SceneObject* findActiveByName(SceneObject& root, std::string_view name) {
    if (!root.activeInHierarchy()) return nullptr;
    if (root.name() == name) return &root;
    for (size_t i = 0; i < root.childCount(); ++i)
        if (SceneObject* found = findActiveByName(root.child(i), name)) return found;
    return nullptr;
}

SceneObject* findActiveWhere(SceneObject& root, const std::function<bool(const SceneObject&)>& accept) {
    if (!root.activeInHierarchy()) return nullptr;
    if (accept(root)) return &root;
    for (size_t i = 0; i < root.childCount(); ++i)
        if (SceneObject* found = findActiveWhere(root.child(i), accept)) return found;
    return nullptr;
}

}  // namespace

SceneObject* TouchHands::elementWhere(const std::function<bool(const SceneObject&)>& accept) const {
    world_.findAllWithTag(tags::ingamegui, canvases_);
    for (SceneObject* canvas : canvases_)
        if (SceneObject* found = findActiveWhere(*canvas, accept)) return found;
    return nullptr;
}

SceneObject* TouchHands::element(std::string_view name) const {
    world_.findAllWithTag(tags::ingamegui, canvases_);
    for (SceneObject* canvas : canvases_)
        if (SceneObject* found = findActiveByName(*canvas, name)) return found;
    return nullptr;
}

bool TouchHands::centreOf(std::string_view name, glm::vec2& out) const {
    SceneObject* target = element(name);
    if (!target) return false;
    auto* rect = target->getComponent<RectTransform>();
    if (!rect) return false;
    out = rect->screenRect().centre();
    return true;
}

void TouchHands::queue(int finger, PointerPhase phase, const glm::vec2& at) {
    pending_.push_back(PointerInput{finger, phase, at});
}

bool TouchHands::tap(std::string_view name, int finger) {
    SceneObject* target = element(name);
    return target && tap(*target, finger);
}

bool TouchHands::tap(SceneObject& target, int finger) {
    if (!hold(target, finger)) return false;
    fingers_[finger].liftNextFrame = true;
    return true;
}

bool TouchHands::hold(std::string_view name, int finger) {
    SceneObject* target = element(name);
    return target && hold(*target, finger);
}

bool TouchHands::hold(SceneObject& target, int finger) {
    auto* rect = target.getComponent<RectTransform>();
    if (!rect || !target.activeInHierarchy()) return false;
    const glm::vec2 at = rect->screenRect().centre();
    if (isDown(finger)) lift(finger);
    fingers_[finger] = Finger{at, at, 1.0f, 0, false};
    queue(finger, PointerPhase::Down, at);
    return true;
}

void TouchHands::slide(int finger, const glm::vec2& to) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    it->second.at = to;
    queue(finger, PointerPhase::Move, to);
}

void TouchHands::lift(int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    queue(finger, PointerPhase::Up, it->second.at);
    fingers_.erase(it);
}

void TouchHands::steer(std::string_view joystick, const glm::vec2& direction, float reach, int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) {
        // The thumb goes down on the joystick where it is now, and stays down from then on.
        glm::vec2 centre;
        if (!centreOf(joystick, centre)) return;
        it = fingers_.emplace(finger, Finger{centre, centre}).first;
        queue(finger, PointerPhase::Down, centre);
    }
    glm::vec2 offset(0.0f);
    if (direction != glm::vec2(0.0f)) {
        // A pushing thumb is never quite still: a pixel of tremble across the push now and then
        // keeps the joystick reporting, as a real thumb's drag does (the fighter ignores reports
        // while it strikes or is hit, and walks on with the next one).
        const glm::vec2 along = glm::normalize(direction);
        if (++it->second.steadyFrames >= kTrembleFrames) {
            it->second.steadyFrames = 0;
            it->second.tremble = -it->second.tremble;
        }
        offset = along * reach + glm::vec2(-along.y, along.x) * it->second.tremble;
    }
    const glm::vec2 target = it->second.anchor + offset;
    // Only a real movement is a drag; a thumb that stays put sends nothing, as on a phone.
    if (glm::length(target - it->second.at) > 0.5f) {
        it->second.at = target;
        queue(finger, PointerPhase::Move, target);
    }
}

void TouchHands::deliver() {
    // The same entry the window's mouse reaches through the host: queued for the next input step.
    EventSystem& events = world_.system<EventSystem>();
    for (const PointerInput& p : pending_) events.queuePointer(p.id, p.position, p.phase);
    pending_.clear();
    // Taps lift in the frame after they went down.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (it->second.liftNextFrame) {
            queue(it->first, PointerPhase::Up, it->second.at);
            it = fingers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sb::bots
