// Event trigger: binds interface events of its object to operations in scene data, for elements
// whose behaviour is only "call this when pressed" (an action button's press and release):
//   {"type": "EventTrigger", "entries": [
//       {"event": "PointerDown", "callback": [{"object": "fire", "component": "UIButton", "op":
//       "OnPointerDown"}]},
//       {"event": "PointerUp", "callback": [{"object": "fire", "component": "UIButton", "op":
//       "OnPointerUp"}]}]}
// It takes only the events it has entries for (an entry for any part of a drag takes the drag), so a
// trigger for presses does not swallow the drags meant for a scroll view behind it.
#pragma once

#include <vector>

#include "engine/core/codec.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/ui_action.hpp"

namespace sb {

template <>
struct EnumNames<UiEventKind> {
    static constexpr std::pair<std::string_view, UiEventKind> values[] = {
        {"PointerDown", UiEventKind::PointerDown},
        {"PointerUp", UiEventKind::PointerUp},
        {"PointerClick", UiEventKind::PointerClick},
        {"InitializePotentialDrag", UiEventKind::InitializePotentialDrag},
        {"BeginDrag", UiEventKind::BeginDrag},
        {"Drag", UiEventKind::Drag},
        {"EndDrag", UiEventKind::EndDrag},
        {"Select", UiEventKind::Select},
        {"Deselect", UiEventKind::Deselect},
        {"Submit", UiEventKind::Submit},
        {"Cancel", UiEventKind::Cancel},
        {"Move", UiEventKind::Move}};
};

struct EventTriggerEntry {
    REFLECT_RECORD(EventTriggerEntry)
  public:
    static void describe(TypeBuilder<EventTriggerEntry>& t);

    UiEventKind event = UiEventKind::PointerClick;
    UiAction callback;
};

class EventTrigger : public Component,
                     public IUiEventFilter,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler,
                     public IMoveHandler {
    REFLECT_TYPE(EventTrigger, Component)
  public:
    static void describe(TypeBuilder<EventTrigger>& t);

    std::vector<EventTriggerEntry> entries;

    bool wantsEvent(UiEventKind kind) const override;

    void onPointerDown(PointerEvent&) override { fire(UiEventKind::PointerDown); }
    void onPointerUp(PointerEvent&) override { fire(UiEventKind::PointerUp); }
    void onPointerClick(PointerEvent&) override { fire(UiEventKind::PointerClick); }
    void onInitializePotentialDrag(PointerEvent&) override { fire(UiEventKind::InitializePotentialDrag); }
    void onBeginDrag(PointerEvent&) override { fire(UiEventKind::BeginDrag); }
    void onDrag(PointerEvent&) override { fire(UiEventKind::Drag); }
    void onEndDrag(PointerEvent&) override { fire(UiEventKind::EndDrag); }
    void onSelect() override { fire(UiEventKind::Select); }
    void onDeselect() override { fire(UiEventKind::Deselect); }
    void onSubmit() override { fire(UiEventKind::Submit); }
    void onCancel() override { fire(UiEventKind::Cancel); }
    void onMove(AxisEvent&) override { fire(UiEventKind::Move); }

  private:
    void fire(UiEventKind kind);
};

}  // namespace sb
