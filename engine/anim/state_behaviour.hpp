// Behaviours attached to states of an animation controller: hooks called when the state is entered
// and left. Behaviour types are plain records (REFLECT_RECORD + describe) registered by name, so
// controller files can create them with their fields: {"type": "Name", field: value, ...}.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/codec.hpp"
#include "engine/core/type_builder.hpp"

namespace sb {

class Animator;

// One instance per state of a loaded controller, shared by every animator running it: hooks must not
// keep per-animator state in the behaviour.
class StateBehaviour {
  public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator&) const {}
    virtual void onStateExit(Animator&) const {}
};

class StateBehaviours {
  public:
    using Factory = std::function<std::unique_ptr<StateBehaviour>(const json& fields, ReadContext& ctx)>;

    // Makes behaviour type T known under its reflected name.
    template <class T>
    static void add() {
        static_assert(std::is_base_of_v<StateBehaviour, T>);
        const TypeInfo& type = typeOf<T>();
        addFactory(type.name(), [&type](const json& fields, ReadContext& ctx) {
            auto b = std::make_unique<T>();
            readRecord(type, b.get(), fields, ctx);
            return std::unique_ptr<StateBehaviour>(std::move(b));
        });
    }
    static void addFactory(const std::string& name, Factory factory);
    // Null when no type of that name is registered.
    static const Factory* find(std::string_view name);
    static std::string knownNames();
};

}  // namespace sb
