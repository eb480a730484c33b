// Selectable: the base of every control that can be pressed, selected and navigated to (buttons,
// toggles, sliders). The event system keeps one selected element; direction keys (or code, for a
// menu driven by on-screen arrow buttons) move the selection to the neighbouring selectable in that
// direction, found by position unless the scene data names the neighbours explicitly.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/codec.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"

namespace sb {

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

template <>
struct EnumNames<NavigationMode> {
    static constexpr std::pair<std::string_view, NavigationMode> values[] = {
        {"None", NavigationMode::None},
        {"Horizontal", NavigationMode::Horizontal},
        {"Vertical", NavigationMode::Vertical},
        {"Automatic", NavigationMode::Automatic},
        {"Explicit", NavigationMode::Explicit}};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
    REFLECT_TYPE(Selectable, Component)
  public:
    static void describe(TypeBuilder<Selectable>& t);

    bool interactable = true;
    NavigationMode navigation = NavigationMode::Automatic;
    // Neighbours for explicit navigation (objects carrying a selectable).
    Ref<SceneObject> selectOnUp;
    Ref<SceneObject> selectOnDown;
    Ref<SceneObject> selectOnLeft;
    Ref<SceneObject> selectOnRight;

    void onActivate() override;
    void onDeactivate() override;

    // Interactable itself, live, and allowed by every canvas group above it.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isSelected() const { return selected_; }
    // Makes this the event system's selected element.
    void select();

    // The neighbour in a direction, or null; honours the navigation mode.
    Selectable* findSelectableOnLeft();
    Selectable* findSelectableOnRight();
    Selectable* findSelectableOnUp();
    Selectable* findSelectableOnDown();
    Selectable* findSelectableOn(MoveDirection direction);
    // The best interactable selectable in a screen direction from this one's edge: the one ahead with
    // the largest alignment per squared distance.
    Selectable* findSelectable(glm::vec2 direction);

    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
    void onSelect() override { selected_ = true; }
    void onDeselect() override { selected_ = false; }
    // Moves the selection to the neighbour in the event's direction.
    void onMove(AxisEvent& event) override;

  private:
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace sb
