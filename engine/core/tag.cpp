/*
 * Keeps two lists that last as long as the process: the names content may use, which find()
 * checks, and the tags code has declared. load() collects names from the settings file and passes
 * them to define(), which rebuilds the first list. A process-state reset also goes through
 * define(), so it must come before load() or it would wipe what was read.
 */
#include "engine/core/tag.hpp"

#include <algorithm>

#include "engine/core/codec.hpp"
#include "engine/core/log.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

namespace sb {
namespace {

constexpr std::string_view kUntagged = "Untagged";

std::vector<std::string>& listedNames() {
    static std::vector<std::string> names{std::string(kUntagged)};
    return names;
}

// Built on first use, because namespace-scope constants in other source files may call
// Tag::declare before this file's statics exist.
std::vector<Tag>& declarations() {
    static std::vector<Tag> tags;
    return tags;
}

// A reset empties only the content's list; the declarations stay, as their constants are
// initialised once per process.
const bool registered = ProcessState::onReset([] { Tags::define({}); });

}  // namespace

Tag Tag::untagged() {
    static const Tag tag(Names::intern(kUntagged));
    return tag;
}

Tag Tag::declare(std::string_view name) {
    const Tag tag(Names::intern(name));
    auto& all = declarations();
    if (std::find(all.begin(), all.end(), tag) == all.end()) all.push_back(tag);
    return tag;
}

std::optional<Tag> Tags::find(std::string_view name) {
    const auto& names = listedNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) return std::nullopt;
    return Tag(Names::intern(name));
}

const std::vector<std::string>& Tags::listed() {
    return listedNames();
}

void Tags::load(const Resources& resources) {
    const std::string file = "settings/tags.json";
    auto text = resources.readText(file);
    if (!text) return;
    std::vector<LoadError> errors;
    nlohmann::json doc;
    std::vector<std::string> names;
    if (parseJsonText(*text, file, doc, errors)) {
        ReadContext ctx(file, ReadContext::Mode::Validate);
        if (!doc.is_object() || !doc.contains("tags") || !doc["tags"].is_array()) {
            ctx.error("expected {\"tags\": [names]}, got " + describeJson(doc));
        } else {
            auto list = ctx.enter("tags");
            for (size_t i = 0; i < doc["tags"].size(); ++i) {
                auto entry = ctx.enter(i);
                const auto& name = doc["tags"][i];
                if (name.is_string() && !name.get<std::string>().empty())
                    names.push_back(name.get<std::string>());
                else
                    ctx.error("expected a tag name, got " + describeJson(name));
            }
        }
        errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    }
    for (const auto& e : errors) Log::error("CORE", e.text());
    // Malformed JSON also gets here, with no names, and leaves just "Untagged"; a missing file
    // returned earlier and kept the old list.
    define(names);
}

void Tags::define(const std::vector<std::string>& names) {
    auto& list = listedNames();
    list.assign(1, std::string(kUntagged));
    // The first mention of a name fixes its place: Enemy, Untagged, Enemy gives Untagged, Enemy.
    for (const auto& name : names)
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

const std::vector<Tag>& Tags::declaredByCode() {
    return declarations();
}

std::string Tags::describeListed() {
    std::string text;
    for (const auto& name : listedNames()) text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

}  // namespace sb
