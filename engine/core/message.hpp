// Named messages declared once by code: the name, the kind of its argument and whether a receiver
// must answer it. A send through a declaration takes an argument of exactly that kind, so a wrong
// argument does not compile and a misspelt name cannot be written; the list of declarations lets a
// test hold every message against the operations the registered types answer.
//
//   inline const Message<bool> game_ended{"game_ended", SendMode::NoReceiverRequired};
//   send(hud, game_ended, true);
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/names.hpp"
#include "engine/core/value.hpp"

namespace sb {

class SceneObject;

// ReceiverRequired logs a message nobody answered; NoReceiverRequired lets it pass unanswered.
enum class SendMode { ReceiverRequired, NoReceiverRequired };

namespace detail {
template <class A>
struct MessageArgKind;
template <>
struct MessageArgKind<void> {
    static constexpr ValueKind kind = ValueKind::None;
};
template <>
struct MessageArgKind<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
};
template <>
struct MessageArgKind<int> {
    static constexpr ValueKind kind = ValueKind::Int;
};
template <>
struct MessageArgKind<float> {
    static constexpr ValueKind kind = ValueKind::Float;
};
template <>
struct MessageArgKind<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
};
template <>
struct MessageArgKind<SceneObject*> {
    static constexpr ValueKind kind = ValueKind::Object;
};
}  // namespace detail

// One declared message, as the check sees it.
struct MessageDeclaration {
    Name name;
    ValueKind argument;
    SendMode mode;
};

class Messages {
  public:
    // Every message declared by code, in declaration order.
    static const std::vector<MessageDeclaration>& declared();
    // The declaration of that name, or null.
    static const MessageDeclaration* find(std::string_view name);
    static void add(MessageDeclaration declaration);
};

// A message whose argument is of type A: void (none), bool, int, float, std::string or SceneObject*.
// Declare it at namespace scope; the declaration lives for the whole process.
template <class A = void>
class Message {
  public:
    static constexpr ValueKind kArgument = detail::MessageArgKind<A>::kind;

    explicit Message(std::string_view name, SendMode mode = SendMode::ReceiverRequired)
        : name_(name), mode_(mode) {
        Messages::add({name_, kArgument, mode_});
    }
    const Name& name() const { return name_; }
    SendMode mode() const { return mode_; }

  private:
    Name name_;
    SendMode mode_;
};

// What a sender may pass for an argument of type A: exactly A, or any text for a string.
template <class T, class A>
concept MessageArgumentFor = std::same_as<std::remove_cvref_t<T>, A> ||
    (std::same_as<A, std::string>&& std::is_convertible_v<T, std::string_view>);

template <class A, class T>
requires MessageArgumentFor<T, A> Value messageValue(T&& arg) {
    if constexpr (std::same_as<A, std::string>)
        return Value(std::string(std::string_view(arg)));
    else
        return Value(arg);
}

}  // namespace sb
