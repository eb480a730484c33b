// Builds a TypeInfo from a class's describe(): include this in the .cpp that defines describe().
//
//   void HealthSystem::describe(TypeBuilder<HealthSystem>& t) {
//       t.field("MaxHp", &HealthSystem::MaxHp).op("SubstractHealth", &HealthSystem::SubstractHealth);
//   }
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/codec.hpp"
#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace sb {

namespace detail {

// Maps an operation's parameter type to the ValueKind it expects and to the getter that extracts
// it. The general template has no definition, so an operation with an unlisted parameter type
// fails to compile.
template <class A>
struct ParamKind;
template <>
struct ParamKind<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
    static bool get(const Value& v) { return v.asBool(); }
};
template <>
struct ParamKind<int> {
    static constexpr ValueKind kind = ValueKind::Int;
    static int get(const Value& v) { return v.asInt(); }
};
template <>
struct ParamKind<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static float get(const Value& v) { return v.asFloat(); }
};
template <>
struct ParamKind<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
    static const std::string& get(const Value& v) { return v.asString(); }
};
template <>
struct ParamKind<std::string_view> {
    // The view points into the string held by the Value, so an operation that keeps the text past
    // the call must copy it.
    static constexpr ValueKind kind = ValueKind::String;
    static std::string_view get(const Value& v) { return v.asString(); }
};
template <>
struct ParamKind<SceneObject*> {
    static constexpr ValueKind kind = ValueKind::Object;
    static SceneObject* get(const Value& v) { return v.asObject(); }
};
template <>
struct ParamKind<Ref<SceneObject>> {
    static constexpr ValueKind kind = ValueKind::Object;
    static Ref<SceneObject> get(const Value& v) { return v.asObjectRef(); }
};
template <>
struct ParamKind<Value> {
    static constexpr ValueKind kind = ValueKind::None;  // takes whatever is sent
    static const Value& get(const Value& v) { return v; }
};

// Lets typeOf() skip types without a describe(). A describe() inherited from a base and taking
// that base's builder does not match, because builders of different types are unrelated.
template <class T>
concept HasDescribe = requires(TypeBuilder<T>& b) {
    T::describe(b);
};

}  // namespace detail

// Writes straight into the TypeInfo it was given, so there is no final build step. Its methods
// return the builder for chaining, and fields and operations are keyed by name.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field read from scene data under `name`. The member may belong to a base class.
    template <class C, class F>
    requires std::is_base_of_v<C, T> TypeBuilder& field(std::string_view name, F C::*member) {
        static_assert(Decodable<F>, "this field type has no Codec");
        // In scene data "type" and "enabled" belong to the component entry, so no field takes them.
        assert(name != "type" && name != "enabled" && "a field cannot be named \"type\" or \"enabled\"");
        FieldInfo f;
        f.name = std::string(name);
        // The void pointer must be the address of the T object itself. A pointer to one of its
        // bases may differ under multiple inheritance, and the cast back would then be wrong.
        f.read = [member](void* self, const json& value, ReadContext& ctx) {
            Codec<F>::read(value, static_cast<T*>(self)->*member, ctx);
        };
        f.write = [member](const void* self) {
            return Codec<F>::write(static_cast<const T*>(self)->*member);
        };
        replaceOrAdd(info_.fields_, std::move(f));
        return *this;
    }

    // An operation callable by name, taking no argument or one of bool, int, float, string, object.
    template <class C, class R, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& op(std::string_view name, R (C::*fn)(A...)) {
        return addOp(name, fn);
    }
    // A pointer to a const method is a distinct type, so it needs its own overload.
    template <class C, class R, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& op(std::string_view name, R (C::*fn)(A...) const) {
        return addOp(name, fn);
    }

    // Declares that T implements interface I, so objects can be asked for it.
    template <class I>
    TypeBuilder& implements() {
        static_assert(std::is_base_of_v<I, T>);
        info_.interfaces_.push_back({std::type_index(typeid(I)), [](Component* c) -> void* {
                                         return static_cast<I*>(static_cast<T*>(c));
                                     }});
        return *this;
    }

    // A load-time check of this component against the other components of its object.
    TypeBuilder& checkOnObject(
        std::function<void(const T& probe, const std::vector<const TypeInfo*>& objectTypes, ReadContext& ctx)>
            check) {
        // There is one slot for the check, so a second call replaces the first.
        info_.objectCheck_ = [check](const Component& probe, const std::vector<const TypeInfo*>& types,
                                     ReadContext& ctx) { check(static_cast<const T&>(probe), types, ctx); };
        return *this;
    }

  private:
    template <class Fn>
    TypeBuilder& addOp(std::string_view name, Fn fn) {
        OpInfo op;
        op.name = std::string(name);
        // The interned id lets ScheduledCalls match operations by comparing numbers instead of
        // strings.
        op.id = Names::intern(name);
        op.invoke = makeInvoker(fn);
        op.parameter = parameterOf(fn);
        replaceOrAdd(info_.ops_, std::move(op));
        return *this;
    }

    template <class C, class R, class... A>
    static ValueKind parameterOf(R (C::*)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        // References and const are stripped first, so const std::string& resolves to
        // ParamKind<std::string>. With exactly one argument, the fold yields just that argument's
        // kind.
        if constexpr (sizeof...(A) == 0)
            return ValueKind::None;
        else
            return (detail::ParamKind<std::remove_cvref_t<A>>::kind, ...);
    }
    template <class C, class R, class... A>
    static ValueKind parameterOf(R (C::*)(A...) const) {
        // Only the signature matters and the pointer is never called, so null will do.
        return parameterOf(static_cast<R (C::*)(A...)>(nullptr));
    }

    template <class Fn>
    static std::function<void(Component&, const Value&)> makeInvoker(Fn fn) {
        // The cast is unchecked: the caller must pass a component that really is a T.
        return [fn](Component& self, const Value& arg) { invoke(static_cast<T&>(self), fn, arg); };
    }
    // Chosen by overload resolution for methods without parameters; an argument that was sent is
    // ignored.
    template <class C, class R>
    static void invoke(T& self, R (C::*fn)(), const Value&) {
        (self.*fn)();
    }
    template <class C, class R>
    static void invoke(T& self, R (C::*fn)() const, const Value&) {
        (self.*fn)();
    }
    // The getter converts the argument, and a kind it cannot read gives its neutral value: a
    // string sent to an int parameter arrives as 0.
    template <class C, class R, class A>
    static void invoke(T& self, R (C::*fn)(A), const Value& arg) {
        (self.*fn)(detail::ParamKind<std::remove_cvref_t<A>>::get(arg));
    }
    template <class C, class R, class A>
    static void invoke(T& self, R (C::*fn)(A) const, const Value& arg) {
        (self.*fn)(detail::ParamKind<std::remove_cvref_t<A>>::get(arg));
    }

    template <class Entry>
    static void replaceOrAdd(std::vector<Entry>& list, Entry entry) {
        // Replacing in place keeps the entry's position in the list, so a redefinition does not
        // change the order of fields or operations.
        for (auto& existing : list) {
            if (existing.name == entry.name) {
                existing = std::move(entry);  // a derived type redefines its base's entry
                return;
            }
        }
        list.push_back(std::move(entry));
    }

    TypeInfo& info_;
};

// Registers T on first use and returns the same TypeInfo from then on, as the static local is
// initialised once.
template <class T>
const TypeInfo& typeOf() {
    static const TypeInfo& info = []() -> const TypeInfo& {
        const TypeInfo* base = nullptr;
        // Recursion registers the base before T; a Super of void ends the chain.
        if constexpr (!std::is_void_v<typename T::Super>) base = &typeOf<typename T::Super>();
        TypeInfo& t = TypeRegistry::add(T::kTypeName, base);
        if constexpr (std::is_base_of_v<Component, T>) {
            std::function<std::unique_ptr<Component>()> factory;
            // The factory stays empty for abstract types and those without a default constructor,
            // so they are registered with no way to create them here.
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                factory = [] { return std::unique_ptr<Component>(new T()); };
            TypeRegistry::makeComponent(t, T::phaseMaskOfType(), std::move(factory));
        }
        // Runs while the static above is still being initialised, so describe() must not call
        // typeOf<T>() for its own type.
        if constexpr (detail::HasDescribe<T>) {
            TypeBuilder<T> builder(t);
            T::describe(builder);
        }
        return t;
    }();
    return info;
}

}  // namespace sb
