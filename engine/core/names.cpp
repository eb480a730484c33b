/*
 * Stores each interned text once, with its position in the deque as its id. The map's keys are
 * views into those texts, so entries must not be removed or changed.
 */
#include "engine/core/names.hpp"

#include <deque>
#include <unordered_map>

namespace sb {
namespace {

struct Table {
    std::deque<std::string> texts{std::string()};  // id 0 is "no name"
    std::unordered_map<std::string_view, NameId> ids;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

NameId Names::intern(std::string_view name) {
    Table& t = table();
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    t.texts.emplace_back(name);
    // Slot 0 is taken from the start, so the first name gets id 1.
    const auto id = static_cast<NameId>(t.texts.size() - 1);
    t.ids.emplace(t.texts.back(), id);  // deque keeps the text's address stable
    return id;
}

NameId Names::find(std::string_view name) {
    Table& t = table();
    auto it = t.ids.find(name);
    return it == t.ids.end() ? 0 : it->second;
}

const std::string& Names::text(NameId id) {
    return table().texts.at(id);
}

}  // namespace sb
