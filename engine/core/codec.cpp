/*
 * Converts between JSON and engine values, and words the messages for input that does not fit.
 * Problems go to the ReadContext instead of being thrown: the value readers then leave their
 * target as it was, and the reference readers return null. readRecord hands each key's value to
 * the matching field's own reader, and writeRecord goes the other way from the type's field list.
 * Object and component references share one check of the id before anything is looked up.
 */
#include "engine/core/codec.hpp"

#include <optional>

#include "engine/core/scene_object.hpp"

namespace sb {

// Phrases a value to follow "got" in a message. Scalars are shown in full, such as the number 3,
// while arrays give only their length, so a large one does not flood the log.
std::string describeJson(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::string:
            return "the string " + value.dump();
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "the number " + value.dump();
        case json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

void Codec<Tag>::read(const json& j, Tag& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.error("expected a tag name, got " + describeJson(j));
    const auto name = j.get<std::string>();
    // On either error `out` keeps the value it had.
    if (auto tag = Tags::find(name))
        out = *tag;
    else
        ctx.error("unknown tag \"" + name + "\"; settings/tags.json lists " + Tags::describeListed());
}

// For a count of 3 and a two-element array: "expected an array of 3 numbers, got an array of 2".
std::string expectedNumbers(int count, const json& got) {
    std::string text = "expected an array of ";
    text.append(std::to_string(count)).append(" numbers, got ").append(describeJson(got));
    return text;
}

// The lower limit is signed and the upper one unsigned, so the ranges of both signed and unsigned
// 64-bit fields can be stated exactly.
std::string expectedWholeNumber(long long min, unsigned long long max, const json& got) {
    std::string text = "expected a whole number from ";
    text.append(std::to_string(min))
        .append(" to ")
        .append(std::to_string(max))
        .append(", got ")
        .append(describeJson(got));
    return text;
}

namespace {

// The id an object reference names, checked against the file's objects; empty for null or an error.
std::optional<std::string> referencedId(const json& j, const TypeInfo* type, ReadContext& ctx) {
    // Null is a valid way to say "no reference", so it is not reported.
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) {
        ctx.error("expected the id of an object " +
                  (type ? "with a " + type->name() : std::string("in this file")) + ", got " +
                  describeJson(j));
        return std::nullopt;
    }
    auto id = j.get<std::string>();
    const IdScope* ids = ctx.ids();
    // Without an id scope no id can be resolved, so each one is reported as unknown.
    if (!ids || !ids->hasObject(id)) {
        ctx.error("no object with id \"" + id + "\" in this file");
        return std::nullopt;
    }
    // `type` is null for plain object references, which need no component.
    if (type && !ids->hasComponent(id, *type)) {
        ctx.error("object \"" + id + "\" has no " + type->name());
        return std::nullopt;
    }
    return id;
}

}  // namespace

SceneObject* readObjectRef(const json& j, ReadContext& ctx) {
    auto id = referencedId(j, nullptr, ctx);
    // An id comes back only after ctx.ids() was found non-null, so it can be dereferenced here.
    return id ? ctx.ids()->object(*id) : nullptr;
}

Component* readComponentRef(const json& j, const TypeInfo& type, ReadContext& ctx) {
    // The JSON holds the id of the owning object; the component is then picked from it by type.
    auto id = referencedId(j, &type, ctx);
    SceneObject* o = id ? ctx.ids()->object(*id) : nullptr;
    return o ? o->getComponent(type) : nullptr;
}

// Gives an object's path, or path:type for a component. This is text for people and does not use
// the ids that the reference readers expect.
std::string describeRef(const Object* target) {
    if (!target) return "null";
    if (auto* o = dynamic_cast<const SceneObject*>(target)) return o->path();
    if (auto* c = dynamic_cast<const Component*>(target)) return c->object().path() + ":" + c->type().name();
    return "?";
}

// The JSON spelling decides the kind: 2 becomes an int and 2.0 a float. A whole number too big for
// an int, such as 3000000000, is an error and is not turned into a float, which could lose digits.
void Codec<Value>::read(const json& j, Value& out, ReadContext& ctx) {
    if (j.is_null())
        out = Value();
    else if (j.is_boolean())
        out = Value(j.get<bool>());
    else if (const std::optional<int> whole = wholeNumber<int>(j); whole && !j.is_number_float())
        out = Value(*whole);
    else if (const std::optional<float> decimal = decimalNumber<float>(j); decimal && j.is_number_float())
        out = Value(*decimal);
    else if (j.is_number())
        ctx.error("expected a number that fits " +
                  std::string(j.is_number_float() ? "a float" : "a 32-bit int") + ", got " + describeJson(j));
    else if (j.is_string())
        out = Value(j.get<std::string>());
    else
        ctx.error("expected nothing, a bool, a number or a string, got " + describeJson(j));
}

json Codec<Value>::write(const Value& v) {
    switch (v.kind()) {
        case ValueKind::None:
            return nullptr;
        case ValueKind::Bool:
            return v.asBool();
        case ValueKind::Int:
            return v.asInt();
        case ValueKind::Float:
            return v.asFloat();
        case ValueKind::String:
            return v.asString();
        case ValueKind::Object:
            // Written as descriptive text, so reading it back gives a string value, not the
            // object.
            return describeRef(v.asObject());
    }
    return nullptr;
}

// `self` must point to an instance of `type`. Fields the JSON does not mention keep their values,
// and an error in one field does not stop the others from being read.
void readRecord(const TypeInfo& type, void* self, const json& j, ReadContext& ctx) {
    if (!j.is_object())
        return ctx.error("expected an object with the fields of " + type.name() + ", got " + describeJson(j));
    for (const auto& [key, value] : j.items()) {
        // Named so that it lives until the end of this pass; a temporary would be gone before the
        // field is read.
        auto scope = ctx.enter(key);
        const FieldInfo* f = type.field(key);
        if (!f) {
            ctx.error(type.name() + " has no field \"" + key + "\"");
            continue;
        }
        f->read(self, value, ctx);
    }
}

json writeRecord(const TypeInfo& type, const void* self) {
    // Starts as an object, so a type without fields is written as {} and not as null.
    json out = json::object();
    for (const auto& f : type.fields()) out[f.name] = f.write(self);
    return out;
}

}  // namespace sb
