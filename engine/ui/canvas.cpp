/*
 * Fits root canvases to the screen, lays out the elements below them, and works out what the
 * canvas groups above an object allow. A canvas registers with the event system when it activates
 * and leaves it when it deactivates; that system supplies the screen size from which the scale,
 * the rectangle and the placement are derived. Layout starts only at a root canvas and passes its
 * rectangle down the subtree. The group queries share one upward walk and keep no state between
 * calls.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/ui/event_system.hpp"

namespace sb {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("constantScale", &Canvas::constantScale)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance);
}

void Canvas::onCreate() {
    if (isRootCanvas()) layOut();
}

void Canvas::onActivate() {
    world().system<EventSystem>().addCanvas(*this);
    if (isRootCanvas()) layOut();
}

void Canvas::onDeactivate() {
    // Unlike activation, this copes with a world that has no event system to leave.
    if (auto* events = world().findSystem<EventSystem>()) events->removeCanvas(*this);
}

bool Canvas::drawsBefore(const Canvas& a, const Canvas& b) {
    const bool overlayA = a.renderMode == CanvasRenderMode::ScreenSpaceOverlay;
    const bool overlayB = b.renderMode == CanvasRenderMode::ScreenSpaceOverlay;
    if (overlayA != overlayB) return !overlayA;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.registrationOrder < b.registrationOrder;
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScale > 0.0f ? constantScale : 1.0f;
    const glm::vec2 screen = world().system<EventSystem>().screenSize();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // The blend is made on base-2 logarithms and then undone. A 2560x720 screen against 1280x720
    // with a match of 0.5 gives byWidth 1 and byHeight 0, so the scale is 2^0.5, about 1.41.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

UiRect Canvas::rect() const {
    // Dividing by the scale turns pixels into canvas units: 2560x1440 at scale 2 gives a size of
    // 1280x720 with its lower corner at (-640, -360).
    const glm::vec2 size = world().system<EventSystem>().screenSize() / scaleFactor();
    return UiRect{-size * 0.5f, size};
}

void Canvas::place() {
    if (!isScreenSpace()) return;
    const glm::vec2 screen = world().system<EventSystem>().screenSize();
    const float scale = scaleFactor();
    Transform& t = transform();
    t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (SceneObject* parent = object().parent()) {
        // A canvas under a plain object still covers the screen.
        const glm::vec3 parentScale = parent->transform().lossyScale();
        // Dividing by the parent's world scale cancels it, so scale 2 under a parent scaled by 4
        // becomes a local 0.5. Position and rotation are set in world space for the same reason.
        t.setLocalScale({scale / parentScale.x, scale / parentScale.y, 1.0f / parentScale.z});
        t.setPosition({screen * 0.5f, 0.0f});
        t.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        t.setLocalScale({scale, scale, 1.0f});
        t.setLocalPosition({screen * 0.5f, 0.0f});
    }
}

void Canvas::layOut() {
    if (!isRootCanvas()) return;
    UiRect own;
    if (isScreenSpace()) {
        place();
        own = rect();
    } else if (auto* rt = getComponent<RectTransform>()) {
        // A world canvas has no screen to fill, so its rect is resolved against an empty parent
        // rectangle.
        own = rt->layOut(UiRect{});
    }
    SceneObject& self = object();
    for (size_t i = 0; i < self.childCount(); ++i) RectTransform::layOutTree(self.child(i), own);
}

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Walks the groups from the object up, stopping after one that ignores its parents.
template <class Fn>
void forEachGroup(const SceneObject& object, Fn&& fn) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            auto* group = dynamic_cast<CanvasGroup*>(&o->component(i));
            // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
            // walk either.
            if (!group || !group->enabled()) continue;
            if (!fn(*group) || group->ignoreParentGroups) return;
        }
    }
}
}  // namespace

bool CanvasGroup::allowsInteraction(const SceneObject& object) {
    bool allowed = true;
    // The assignment is also the callback's result: the first group that refuses ends the walk and
    // leaves allowed false. With no enabled group the answer stays true.
    forEachGroup(object, [&](const CanvasGroup& g) { return (allowed = g.interactable); });
    return allowed;
}

bool CanvasGroup::allowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    forEachGroup(object, [&](const CanvasGroup& g) { return (allowed = g.blocksRaycasts); });
    return allowed;
}

float CanvasGroup::alphaOf(const SceneObject& object) {
    float alpha = 1.0f;
    forEachGroup(object, [&](const CanvasGroup& g) {
        // Returning true keeps the walk going, so nested fades multiply: 0.5 inside 0.5 gives
        // 0.25.
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

void RectMask::describe(TypeBuilder<RectMask>&) {}

}  // namespace sb
