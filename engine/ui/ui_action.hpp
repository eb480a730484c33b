// Bindings from scene data to operations, and the events of interface controls that hold them.
//
// A binding names an object of the same file by id, a component type on it and an operation of that
// type, with an optional argument:
//   {"object": "menu", "component": "main_menu_1", "op": "level_btn_pressed", "arg": 3}
// Everything is resolved and checked when the content loads: an unknown component type or
// operation, an object without that component, or an argument of the wrong type fails the load with
// the file and JSON path. An operation taking a scene object gets the id of an object of the file as
// its argument. Events that carry a value (a slider's new value, a toggle's state) pass it to
// bindings that give no argument of their own.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/codec.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"

namespace sb {

class Component;
class SceneObject;
class TypeInfo;
struct OpInfo;

class Binding {
  public:
    Binding() = default;
    // A binding made in code; false from isValid() when the operation is unknown.
    static Binding to(Component& target, std::string_view op, Value arg = {});

    // Calls the operation; `eventValue` is used when the binding takes the event's value.
    void invoke(const Value& eventValue = {}) const;

    bool isValid() const { return op_ != nullptr; }
    Component* target() const { return target_.get(); }
    const OpInfo* op() const { return op_; }
    const Value& arg() const { return arg_; }
    // True when the operation receives the event's value instead of a fixed argument.
    bool takesEventValue() const { return takesEventValue_; }

    // Reads one binding record; `eventValue` is the kind of value the event passes (None for none).
    static void read(const nlohmann::json& j, Binding& out, ReadContext& ctx, ValueKind eventValue);
    nlohmann::json write() const;

  private:
    Ref<Component> target_;
    const TypeInfo* type_ = nullptr;
    const OpInfo* op_ = nullptr;
    Value arg_;
    bool takesEventValue_ = false;
};

// The bindings of one control event (a button's click, a slider's change) plus listeners that code
// adds at run time. `EventValue` is the kind of value the event passes to its bindings.
template <ValueKind EventValue>
class UiEvent {
  public:
    using Listener = std::function<void(const Value&)>;

    // Calls every binding, then every listener, in the order they were added.
    void invoke(const Value& value = {}) const {
        // A call may change this event's lists; walk copies.
        const auto bindings = bindings_;
        for (const auto& b : bindings) b.invoke(value);
        const auto listeners = listeners_;
        for (const auto& [id, fn] : listeners) fn(value);
    }

    void addBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
    // Returns an id for removeListener.
    int addListener(Listener fn) {
        listeners_.emplace_back(++lastId_, std::move(fn));
        return lastId_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    // Removes the listeners added in code; the bindings from scene data stay.
    void removeAllListeners() { listeners_.clear(); }
    // Removes the bindings from scene data as well.
    void clear() {
        bindings_.clear();
        listeners_.clear();
    }

    const std::vector<Binding>& bindings() const { return bindings_; }
    size_t listenerCount() const { return listeners_.size(); }

  private:
    template <class T>
    friend struct Codec;

    std::vector<Binding> bindings_;
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

using UiAction = UiEvent<ValueKind::None>;       // a click, a press
using UiFloatEvent = UiEvent<ValueKind::Float>;  // a slider's value
using UiBoolEvent = UiEvent<ValueKind::Bool>;    // a toggle's state

template <>
struct Codec<Binding> {
    static void read(const json& j, Binding& out, ReadContext& ctx) {
        Binding::read(j, out, ctx, ValueKind::None);
    }
    static json write(const Binding& b) { return b.write(); }
};

// In scene data an event is an array of bindings.
template <ValueKind EventValue>
struct Codec<UiEvent<EventValue>> {
    static void read(const json& j, UiEvent<EventValue>& out, ReadContext& ctx) {
        if (!j.is_array()) return ctx.error("expected an array of bindings, got " + describeJson(j));
        auto& list = out.bindings_;
        list.clear();
        list.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.enter(i);
            Binding::read(j[i], list[i], ctx, EventValue);
        }
    }
    static json write(const UiEvent<EventValue>& e) {
        json a = json::array();
        for (const auto& b : e.bindings()) a.push_back(b.write());
        return a;
    }
};

}  // namespace sb
