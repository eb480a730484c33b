// Scroll view: a content rectangle dragged inside a viewport, kept within it (clamped, or springing
// back when pulled past an edge), coasting after a flick. It runs on real time, so menus over a
// paused game scroll too. The content is expected to be a child of the viewport.
#pragma once

#include "engine/core/codec.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_action.hpp"

namespace sb {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<ScrollMovement> {
    static constexpr std::pair<std::string_view, ScrollMovement> values[] = {
        {"Unrestricted", ScrollMovement::Unrestricted},
        {"Elastic", ScrollMovement::Elastic},
        {"Clamped", ScrollMovement::Clamped}};
};

class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    REFLECT_TYPE(ScrollView, Component)
  public:
    static void describe(TypeBuilder<ScrollView>& t);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of coasting
    // Called whenever the content moves.
    UiAction onValueChanged;

    void onFrame() override;

    // 0 shows the left (bottom) end of the content, 1 the right (top) end.
    glm::vec2 normalizedPosition();
    void setNormalizedPosition(const glm::vec2& position);
    void setHorizontalNormalizedPosition(float x);
    void setVerticalNormalizedPosition(float y);
    const glm::vec2& velocity() const { return velocity_; }
    void stopMovement() { velocity_ = glm::vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    void onInitializePotentialDrag(PointerEvent& event) override;
    void onBeginDrag(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onEndDrag(PointerEvent& event) override;

  private:
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 size() const { return max - min; }
    };
    RectTransform* viewRect();
    bool measure(Bounds& view, Bounds& contentBounds);
    // How far the content must move to sit within the view after moving by `delta`.
    glm::vec2 offsetFor(const glm::vec2& delta);
    void moveContentTo(glm::vec2 position);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousPosition_{0.0f};
};

}  // namespace sb
