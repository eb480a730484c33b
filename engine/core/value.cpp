/*
 * Reads a variant value as whichever type the caller asks for, converting between numbers and
 * bools where sensible. The getters do not fail: a kind they cannot read gives false, zero, an
 * empty string or a null object. convertibleTo() is the stricter test, for callers that need to
 * know whether an argument fits before it is used.
 */
#include "engine/core/value.hpp"

#include <cmath>

#include "engine/core/scene_object.hpp"

namespace sb {

// A null pointer still stores an object reference, which differs from holding nothing.
Value::Value(SceneObject* v) : data_(Ref<SceneObject>(v)) {}

std::string_view valueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "nothing";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
        case ValueKind::Object:
            return "object";
    }
    // Reached only by a number outside the enumeration; leaving out a default case lets compilers
    // warn about an unhandled kind.
    return "?";
}

bool Value::asBool() const {
    switch (kind()) {
        case ValueKind::Bool:
            return std::get<bool>(data_);
        case ValueKind::Int:
            return std::get<int>(data_) != 0;
        case ValueKind::Float:
            return std::get<float>(data_) != 0.0f;
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (kind()) {
        case ValueKind::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case ValueKind::Int:
            return std::get<int>(data_);
        case ValueKind::Float:
            // Rounds to nearest with halves away from zero, so 2.5 gives 3 and -2.5 gives -3,
            // where a plain cast would truncate.
            return static_cast<int>(std::lround(std::get<float>(data_)));
        default:
            return 0;
    }
}

float Value::asFloat() const {
    switch (kind()) {
        case ValueKind::Int:
            return static_cast<float>(std::get<int>(data_));
        case ValueKind::Float:
            return std::get<float>(data_);
        // Bools land here too, so true reads as 0.0 although asInt() gives 1.
        default:
            return 0.0f;
    }
}

const std::string& Value::asString() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    return kind() == ValueKind::String ? std::get<std::string>(data_) : empty;
}

SceneObject* Value::asObject() const {
    // Null can mean another kind or a reference that no longer resolves.
    return kind() == ValueKind::Object ? std::get<Ref<SceneObject>>(data_).get() : nullptr;
}

Ref<SceneObject> Value::asObjectRef() const {
    return kind() == ValueKind::Object ? std::get<Ref<SceneObject>>(data_) : Ref<SceneObject>();
}

bool Value::convertibleTo(ValueKind target) const {
    const ValueKind k = kind();
    if (k == target) return true;
    if (target == ValueKind::None) return true;  // an argument the operation does not take is dropped
    if (target == ValueKind::Float && k == ValueKind::Int) return true;
    if (target == ValueKind::Int && k == ValueKind::Float) return true;
    // One way only: a bool is not accepted for an int, nor a float for a bool, though the getters
    // would read both.
    if (target == ValueKind::Bool && k == ValueKind::Int) return true;
    return false;
}

std::string Value::describe() const {
    switch (kind()) {
        case ValueKind::None:
            return "";
        case ValueKind::Bool:
            return asBool() ? "true" : "false";
        case ValueKind::Int:
            return std::to_string(asInt());
        case ValueKind::Float: {
            // Prints six decimals, so 1.5 becomes "1.500000".
            std::string s = std::to_string(asFloat());
            return s;
        }
        case ValueKind::String:
            return asString();
        case ValueKind::Object: {
            SceneObject* o = asObject();
            return o ? o->name() : "null";
        }
    }
    return "";
}

}  // namespace sb
