// Small helpers for reading the animation assets' JSON objects with file and JSON-path errors:
// known keys only, required and optional members decoded through the scene-data codecs.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/codec.hpp"

namespace sb::anim_reader {

// Reports every key of `j` not in `known`, naming what the object is.
inline void checkKeys(const json& j, std::initializer_list<std::string_view> known, std::string_view what,
                      ReadContext& ctx) {
    for (const auto& [key, value] : j.items()) {
        bool found = false;
        for (auto k : known) found = found || k == key;
        if (found) continue;
        std::string list;
        for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        auto scope = ctx.enter(key);
        ctx.error(std::string(what) + " has no member \"" + key + "\" (expected " + list + ")");
    }
}

// True when the member is there and decoded without error.
template <class T>
bool readOptional(const json& j, std::string_view key, T& out, ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    auto scope = ctx.enter(key);
    const size_t before = ctx.errors().size();
    Codec<T>::read(*it, out, ctx);
    return ctx.errors().size() == before;
}

template <class T>
bool readRequired(const json& j, std::string_view key, T& out, std::string_view what, ReadContext& ctx) {
    if (!j.contains(key)) {
        ctx.error(std::string(what) + " needs \"" + std::string(key) + "\"");
        return false;
    }
    return readOptional(j, key, out, ctx);
}

}  // namespace sb::anim_reader
