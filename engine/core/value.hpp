// The argument of a named message, scheduled call, animation event or interface binding.
#pragma once

#include <string>
#include <variant>

#include "engine/core/ref.hpp"

namespace sb {

class SceneObject;

enum class ValueKind { None, Bool, Int, Float, String, Object };

class Value {
  public:
    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(static_cast<float>(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(SceneObject* v);
    Value(Ref<SceneObject> v) : data_(v) {}

    ValueKind kind() const { return static_cast<ValueKind>(data_.index()); }
    bool isNone() const { return kind() == ValueKind::None; }

    // Conversions used when an operation's parameter type differs: int <-> float, anything -> none.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    const std::string& asString() const;
    SceneObject* asObject() const;
    Ref<SceneObject> asObjectRef() const;
    // Whether the value can be passed to a parameter of the given kind.
    bool convertibleTo(ValueKind target) const;
    // A short text for logs and traces.
    std::string describe() const;

  private:
    std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>> data_;
};

std::string_view valueKindName(ValueKind kind);

}  // namespace sb
