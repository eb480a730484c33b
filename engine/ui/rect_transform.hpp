// Rect layout: where an interface element sits inside its parent's rectangle. Anchors pick a point
// (or, when they differ, a stretch) of the parent's rectangle as fractions of its size; the pivot is
// the element's own origin as a fraction of its size; the anchored position is the pivot's offset
// from the anchor reference point; the size delta is the size beyond the anchors' stretch.
//
// The object's Transform stays the one place that says where the element is: layout writes the
// local position from the anchored position, and when code has moved the transform since (a slide-in
// transition, a joystick knob), layout adopts that as the new anchored position. When the parent's
// rectangle changes (another screen size), the element keeps its anchored position, so an element
// anchored to a corner stays in that corner.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace sb {

// An axis-aligned rectangle: its lower-left corner and its size.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 centre() const { return min + size * 0.5f; }
    bool contains(const glm::vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
    REFLECT_TYPE(RectTransform, Component)
  public:
    static void describe(TypeBuilder<RectTransform>& t);

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void onCreate() override;
    void onActivate() override;

    // The rectangle in the element's own local space (its origin is the pivot), laid out now.
    UiRect rect();
    // Moves the element so its pivot sits at this offset from the anchor reference point.
    void setAnchoredPosition(const glm::vec2& p);
    // Changes the size; with stretched anchors this is the size beyond the stretch.
    void setSizeDelta(const glm::vec2& s);
    void setAnchors(const glm::vec2& min, const glm::vec2& max);
    // Sets the size along one axis whatever the anchors (0 = x, 1 = y).
    void setSizeWithCurrentAnchors(int axis, float size);
    // The four corners in world space (screen pixels on a screen canvas): lower-left, upper-left,
    // upper-right, lower-right.
    void worldCorners(glm::vec3 out[4]);
    // The bounding rectangle on the screen, for screen canvases, laid out up to date first.
    UiRect screenRect();

    // Screen point -> the element's local plane (origin at the pivot); false when the point cannot
    // reach the plane (an element seen edge-on).
    bool screenToLocalPoint(const glm::vec2& screen, glm::vec2& local);
    // Screen point -> the world point on the element's plane.
    bool screenToWorldPoint(const glm::vec2& screen, glm::vec3& world);
    // Whether a screen point falls inside the element's rectangle.
    bool containsScreenPoint(const glm::vec2& screen);

    // Lays the element out inside a parent rectangle (in the parent's local space) and returns its
    // own rectangle. Called by canvases top-down; call layOutFromRoot() to bring one element up to
    // date on its own.
    UiRect layOut(const UiRect& parentRect);
    void layOutFromRoot();
    // Lays out this element's whole subtree inside a parent rectangle, leaving out hidden objects.
    static void layOutTree(SceneObject& object, const UiRect& parentRect);

    // The rectangle of the last layout, without laying out again.
    const UiRect& laidOutRect() const { return rect_; }

    // The laid-out rectangle of any interface object (a rect transform's or a canvas's); false for
    // objects that have none.
    static bool rectOf(SceneObject& object, UiRect& out);

  private:
    glm::vec3 written_{0.0f};  // the local position layout last wrote
    bool placed_ = false;
    UiRect rect_;
};

}  // namespace sb
