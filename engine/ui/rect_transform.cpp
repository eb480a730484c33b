#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/ui/canvas.hpp"

namespace sb {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

// Placing at creation lets the other components of the subtree read real positions in their own
// creation hooks (a slide-in transition records where its panel belongs).
void RectTransform::onCreate() {
    layOutFromRoot();
}
void RectTransform::onActivate() {
    layOutFromRoot();
}

UiRect RectTransform::layOut(const UiRect& parentRect) {
    const glm::vec2 cornerMin = parentRect.min + anchorMin * parentRect.size;
    const glm::vec2 cornerMax = parentRect.min + anchorMax * parentRect.size;
    const glm::vec2 size = cornerMax - cornerMin + sizeDelta;
    const glm::vec2 reference = cornerMin + (cornerMax - cornerMin) * pivot;

    Transform& t = transform();
    glm::vec3 local = t.localPosition();
    if (placed_ && (local.x != written_.x || local.y != written_.y)) {
        // Code moved the element: that is where it is now.
        anchoredPosition = glm::vec2(local) - reference;
    } else {
        local.x = reference.x + anchoredPosition.x;
        local.y = reference.y + anchoredPosition.y;
        t.setLocalPosition(local);
    }
    written_ = local;
    placed_ = true;
    rect_ = UiRect{-pivot * size, size};
    return rect_;
}

void RectTransform::layOutTree(SceneObject& object, const UiRect& parentRect) {
    // Hidden panels wait: a level's canvas holds many, and whatever reads the rectangle of an element
    // that was just shown lays it out first (raycasts and drawing lay out the canvases, screenRect its
    // own chain).
    if (!object.activeSelf()) return;
    UiRect own;
    if (auto* rt = object.getComponent<RectTransform>()) own = rt->layOut(parentRect);
    for (size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = object.child(i);
        auto* canvas = child.getComponent<Canvas>();
        if (canvas && canvas->isRootCanvas()) continue;  // lays itself out
        layOutTree(child, own);
    }
}

namespace {
// Lays out the chain from the nearest root canvas (or the scene root) down to an object and
// returns the object's rectangle; recursion keeps it free of allocations.
UiRect layOutUpTo(SceneObject& o) {
    auto* canvas = o.getComponent<Canvas>();
    if (canvas && canvas->isRootCanvas()) {
        if (canvas->isScreenSpace()) {
            canvas->place();
            return canvas->rect();
        }
        auto* rt = o.getComponent<RectTransform>();
        return rt ? rt->layOut(UiRect{}) : UiRect{};
    }
    const UiRect parentRect = o.parent() ? layOutUpTo(*o.parent()) : UiRect{};
    auto* rt = o.getComponent<RectTransform>();
    return rt ? rt->layOut(parentRect) : UiRect{};
}
}  // namespace

void RectTransform::layOutFromRoot() {
    layOutUpTo(object());
}

bool RectTransform::rectOf(SceneObject& object, UiRect& out) {
    auto* canvas = object.getComponent<Canvas>();
    if (canvas && canvas->isRootCanvas() && canvas->isScreenSpace()) {
        out = canvas->rect();
        return true;
    }
    if (auto* rt = object.getComponent<RectTransform>()) {
        out = rt->rect();
        return true;
    }
    return false;
}

// On a canvas's own object the canvas decides the rectangle.
UiRect RectTransform::rect() {
    return layOutUpTo(object());
}

void RectTransform::setAnchoredPosition(const glm::vec2& p) {
    anchoredPosition = p;
    // Forget the last placement so layout writes the new position rather than adopting the old one.
    placed_ = false;
    layOutFromRoot();
}

void RectTransform::setSizeDelta(const glm::vec2& s) {
    sizeDelta = s;
    layOutFromRoot();
}

void RectTransform::setAnchors(const glm::vec2& min, const glm::vec2& max) {
    layOutFromRoot();  // adopt any move made by code first, so it is not lost
    anchorMin = min;
    anchorMax = max;
    layOutFromRoot();
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    UiRect parent;
    if (SceneObject* p = object().parent()) rectOf(*p, parent);
    const float stretch = (anchorMax[axis] - anchorMin[axis]) * parent.size[axis];
    sizeDelta[axis] = size - stretch;
    layOutFromRoot();
}

void RectTransform::worldCorners(glm::vec3 out[4]) {
    const UiRect r = rect();
    const Transform& t = transform();
    out[0] = t.transformPoint({r.min.x, r.min.y, 0.0f});
    out[1] = t.transformPoint({r.min.x, r.max().y, 0.0f});
    out[2] = t.transformPoint({r.max().x, r.max().y, 0.0f});
    out[3] = t.transformPoint({r.max().x, r.min.y, 0.0f});
}

UiRect RectTransform::screenRect() {
    layOutFromRoot();
    glm::vec3 c[4];
    worldCorners(c);
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return UiRect{lo, hi - lo};
}

bool RectTransform::screenToLocalPoint(const glm::vec2& screen, glm::vec2& local) {
    layOutFromRoot();
    // A ray straight into the screen (along +z) meets the element's plane.
    const glm::mat4 toLocal = transform().worldToLocal();
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(screen, 0.0f, 1.0f));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(direction.z) < 1e-6f) return false;
    const float along = -origin.z / direction.z;
    const glm::vec3 hit = origin + direction * along;
    local = glm::vec2(hit);
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::screenToWorldPoint(const glm::vec2& screen, glm::vec3& world) {
    glm::vec2 local;
    if (!screenToLocalPoint(screen, local)) return false;
    world = transform().transformPoint(glm::vec3(local, 0.0f));
    return true;
}

bool RectTransform::containsScreenPoint(const glm::vec2& screen) {
    glm::vec2 local;
    return screenToLocalPoint(screen, local) && rect_.contains(local);
}

}  // namespace sb
