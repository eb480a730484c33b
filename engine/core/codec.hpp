// Decoding and encoding of field values between scene data (JSON) and C++ types. Each supported
// type has a Codec<T> with read() that reports mismatches with the JSON path, and write().
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/read_context.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/tag.hpp"
#include "engine/core/value.hpp"

namespace sb {

using json = nlohmann::json;

class Component;
class SceneObject;
class TypeInfo;
// Declared here without a body so that the codecs for references and records can name a type's
// description without including the component headers.
template <class T>
const TypeInfo& typeOf();

// Names a JSON value's kind for error messages ("a number", "the string \"fast\"").
std::string describeJson(const json& value);

// The primary template stays undefined, so using a type without a codec fails to compile and makes
// Decodable false for it.
template <class T>
struct Codec;  // specialised per supported type

// Enumerations list their names once: `template <> struct EnumNames<UNITSTATE> { static constexpr
// std::pair<std::string_view, UNITSTATE> values[] = {{"IDLE", UNITSTATE::IDLE}, ...}; };`
template <class E>
struct EnumNames;

// An enum without an EnumNames specialisation does not satisfy this, and so gets no codec.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

// Takes the first entry with the value, so where two names share a value the earlier one is
// written. A value not in the list gives "?".
template <class E>
requires NamedEnum<E> std::string_view enumName(E value) {
    for (const auto& [name, v] : EnumNames<E>::values)
        if (v == value) return name;
    return "?";
}

// The value listed under this exact name, or nothing.
template <class E>
requires NamedEnum<E> std::optional<E> enumValue(std::string_view name) {
    for (const auto& [n, v] : EnumNames<E>::values)
        if (n == name) return v;
    return std::nullopt;
}

template <>
struct Codec<bool> {
    // Numbers and strings are not converted: 1 or "true" is an error. As in the other scalar
    // codecs, a mismatch leaves out with its previous value.
    static void read(const json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) return ctx.error("expected true or false, got " + describeJson(j));
        out = j.get<bool>();
    }
    static json write(bool v) { return v; }
};

// The JSON number as a T when it is a whole number T can hold exactly (3.0 included); nothing for
// fractions, values out of T's range (3e9 or 4294967297 for an int) and anything not a number.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) std::optional<T> wholeNumber(const json& j) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<json::number_unsigned_t>();
        if (v > static_cast<std::make_unsigned_t<T>>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<json::number_integer_t>();
        if (!std::in_range<T>(v)) return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // Both bounds are powers of two, exact as doubles: max() + 1 is 2^(bits) or 2^(bits - 1).
        const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double below = std::is_signed_v<T> ? -above : 0.0;
        if (!(v >= below && v < above) || v != std::trunc(v)) return std::nullopt;
        return static_cast<T>(v);
    }
    return std::nullopt;
}

// "the number 3e9 is not a whole number from MIN to MAX" (built out of line for every integer type).
std::string expectedWholeNumber(long long min, unsigned long long max, const json& got);

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Codec<T> {
    static void read(const json& j, T& out, ReadContext& ctx) {
        if (const std::optional<T> v = wholeNumber<T>(j))
            out = *v;
        else if (!j.is_number())
            ctx.error("expected a whole number, got " + describeJson(j));
        else
            ctx.error(expectedWholeNumber(static_cast<long long>(std::numeric_limits<T>::min()),
                                          static_cast<unsigned long long>(std::numeric_limits<T>::max()), j));
    }
    static json write(T v) { return v; }
};

// The JSON number as a T when T holds it (to its precision): nothing for values beyond T's range.
template <class T>
requires std::is_floating_point_v<T> std::optional<T> decimalNumber(const json& j) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(v);
}

template <class T>
requires std::is_floating_point_v<T>
struct Codec<T> {
    static void read(const json& j, T& out, ReadContext& ctx) {
        if (!j.is_number()) return ctx.error("expected a number, got " + describeJson(j));
        if (const std::optional<T> v = decimalNumber<T>(j))
            out = *v;
        else
            ctx.error("expected a number of at most " + std::to_string(std::numeric_limits<T>::max()) +
                      ", got " + describeJson(j));
    }
    static json write(T v) { return v; }
};

template <>
struct Codec<std::string> {
    static void read(const json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) return ctx.error("expected a string, got " + describeJson(j));
        out = j.get<std::string>();
    }
    static json write(const std::string& v) { return v; }
};

// A tag of the content's list (settings/tags.json); any other name is an error.
template <>
struct Codec<Tag> {
    static void read(const json& j, Tag& out, ReadContext& ctx);
    static json write(Tag v) { return v.text(); }
};

// "expected an array of N numbers, got ..." (built out of line: GCC 12 warns falsely on it inline).
std::string expectedNumbers(int count, const json& got);

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void read(const json& j, V& out, ReadContext& ctx) {
        if (!j.is_array() || j.size() != N || !std::all_of(j.begin(), j.end(), [](const json& e) {
                return decimalNumber<float>(e).has_value();
            }))
            return ctx.error(expectedNumbers(N, j));
        for (int i = 0; i < N; ++i) out[i] = *decimalNumber<float>(j[static_cast<size_t>(i)]);
    }
    static json write(const V& v) {
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct Codec<glm::quat> {
    // The angles are converted because glm builds the quaternion from radians: [0, 90, 0] is a
    // quarter turn about y. If the array is refused, euler is still zero and out becomes the
    // identity rotation.
    static void read(const json& j, glm::quat& out, ReadContext& ctx) {
        glm::vec3 euler{};
        Codec<glm::vec3>::read(j, euler, ctx);
        out = glm::quat(glm::radians(euler));
    }
    // Several angle triples can describe one rotation, so the numbers written may differ from
    // those once read while meaning the same orientation.
    static json write(const glm::quat& q) {
        return Codec<glm::vec3>::write(glm::degrees(glm::eulerAngles(q)));
    }
};

template <class E>
requires NamedEnum<E>
struct Codec<E> {
    static void read(const json& j, E& out, ReadContext& ctx) {
        if (j.is_string()) {
            if (const std::optional<E> value = enumValue<E>(j.get<std::string>())) {
                out = *value;
                return;
            }
        } else if (const std::optional<long long> number = wholeNumber<long long>(j)) {
            for (const auto& [name, v] : EnumNames<E>::values) {
                if (static_cast<long long>(v) == *number) {
                    out = v;
                    return;
                }
            }
        }
        std::string names;
        for (const auto& [name, v] : EnumNames<E>::values)
            names += (names.empty() ? "" : ", ") + (name.empty() ? std::string("\"\"") : std::string(name));
        ctx.error("expected one of " + names + ", got " + describeJson(j));
    }
    static json write(E v) { return std::string(enumName(v)); }
};

template <class T>
struct Codec<std::vector<T>> {
    static void read(const json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) return ctx.error("expected an array, got " + describeJson(j));
        // Clearing before resizing gives each element a fresh default instead of leftovers from
        // the old contents. A bad element keeps that default and its place: [1, "x", 3] read as
        // ints gives 1, 0, 3 and one error at index 1.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Adds the index to the error path while this element is read.
            auto scope = ctx.enter(i);
            Codec<T>::read(j[i], out[i], ctx);
        }
    }
    static json write(const std::vector<T>& v) {
        json a = json::array();
        for (const auto& e : v) a.push_back(Codec<T>::write(e));
        return a;
    }
};

// Object references name an object of the same file by its "id"; null leaves the reference empty.
SceneObject* readObjectRef(const json& j, ReadContext& ctx);
// Returns the base type, or null for an empty or failed reference; the caller casts to the type it
// asked for.
Component* readComponentRef(const json& j, const TypeInfo& type, ReadContext& ctx);
std::string describeRef(const Object* target);

// Unlike the scalar codecs, a failed read empties the reference, because the null result is
// assigned as well.
template <class T>
struct Codec<Ref<T>> {
    static void read(const json& j, Ref<T>& out, ReadContext& ctx) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            out = readObjectRef(j, ctx);
        } else {
            // The cast relies on the lookup having been made with typeOf<T>(), so the component
            // found is a T; null stays null. T must be a complete type where this is instantiated.
            out = static_cast<T*>(readComponentRef(j, typeOf<T>(), ctx));
        }
    }
    static json write(const Ref<T>& r) { return describeRef(r.get()); }
};

template <>
struct Codec<Value> {
    static void read(const json& j, Value& out, ReadContext& ctx);
    static json write(const Value& v);
};

// Plain records with a describe() read from a JSON object whose keys are their field names.
template <class T>
concept DescribedRecord = std::is_class_v<T> && requires {
    T::kTypeName;
} && !std::is_base_of_v<Component, T>;

// These two work on untyped memory, so one compiled body serves all record types; type and self
// must belong together.
void readRecord(const TypeInfo& type, void* self, const json& j, ReadContext& ctx);
json writeRecord(const TypeInfo& type, const void* self);

template <class T>
requires DescribedRecord<T>
struct Codec<T> {
    // Taking the description and the address from the same T is what keeps the untyped call valid.
    // Keys missing from the JSON leave their fields in out as they were.
    static void read(const json& j, T& out, ReadContext& ctx) { readRecord(typeOf<T>(), &out, j, ctx); }
    static json write(const T& v) { return writeRecord(typeOf<T>(), &v); }
};

// Tests only that a matching read() is declared. A vector of an unsupported type therefore still
// satisfies it, and fails to compile only when its read() is instantiated.
template <class T>
concept Decodable = requires(const json& j, T& out, ReadContext& ctx) {
    Codec<T>::read(j, out, ctx);
};

}  // namespace sb
