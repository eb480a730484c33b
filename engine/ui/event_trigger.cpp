#include "engine/ui/event_trigger.hpp"

namespace sb {

void EventTriggerEntry::describe(TypeBuilder<EventTriggerEntry>& t) {
    t.field("event", &EventTriggerEntry::event).field("callback", &EventTriggerEntry::callback);
}

void EventTrigger::describe(TypeBuilder<EventTrigger>& t) {
    t.field("entries", &EventTrigger::entries)
        .implements<IUiEventFilter>()
        .implements<IPointerDownHandler>()
        .implements<IPointerUpHandler>()
        .implements<IPointerClickHandler>()
        .implements<IInitializePotentialDragHandler>()
        .implements<IBeginDragHandler>()
        .implements<IDragHandler>()
        .implements<IEndDragHandler>()
        .implements<ISelectHandler>()
        .implements<IDeselectHandler>()
        .implements<ISubmitHandler>()
        .implements<ICancelHandler>()
        .implements<IMoveHandler>();
}

bool EventTrigger::wantsEvent(UiEventKind kind) const {
    // An entry for any part of a drag makes the trigger take the whole drag.
    const auto isDragPart = [](UiEventKind k) {
        return k == UiEventKind::BeginDrag || k == UiEventKind::Drag || k == UiEventKind::EndDrag;
    };
    for (const auto& e : entries)
        if (e.event == kind || (isDragPart(kind) && isDragPart(e.event))) return true;
    return false;
}

void EventTrigger::fire(UiEventKind kind) {
    // A callback may change the entries (or destroy this trigger's object later in the frame).
    const auto snapshot = entries;
    for (const auto& e : snapshot)
        if (e.event == kind) e.callback.invoke();
}

}  // namespace sb
