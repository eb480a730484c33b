// Event dispatch templates of the event system: finds handler interfaces on components.
#pragma once

#include <typeindex>

#include "engine/core/scene_object.hpp"
#include "engine/ui/event_system.hpp"

namespace sb {

namespace detail {
inline bool componentWants(Component& c, UiEventKind kind) {
    auto* filter = static_cast<IUiEventFilter*>(c.type().castTo(&c, std::type_index(typeid(IUiEventFilter))));
    return !filter || filter->wantsEvent(kind);
}
}  // namespace detail

template <class I, class Fn>
bool EventSystem::execute(SceneObject& object, UiEventKind kind, Fn&& call) {
    if (!object.activeInHierarchy()) return false;
    bool handled = false;
    // A handler may add components; the size is read on every step.
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (!c.isLive()) continue;
        void* handler = c.type().castTo(&c, std::type_index(typeid(I)));
        if (!handler || !detail::componentWants(c, kind)) continue;
        handled = true;
        call(*static_cast<I*>(handler));
        if (!object.activeInHierarchy()) break;  // the handler switched its own object off
    }
    return handled;
}

template <class I>
bool EventSystem::handles(const SceneObject& object, UiEventKind kind) {
    if (!object.activeInHierarchy()) return false;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (!c.isLive()) continue;
        if (c.type().castTo(&c, std::type_index(typeid(I))) && detail::componentWants(c, kind)) return true;
    }
    return false;
}

template <class I>
SceneObject* EventSystem::handlerFor(SceneObject* start, UiEventKind kind) {
    for (SceneObject* o = start; o; o = o->parent())
        if (handles<I>(*o, kind)) return o;
    return nullptr;
}

}  // namespace sb
