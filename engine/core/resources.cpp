/*
 * Loads assets by kind and name and shares each good result through a cache. A request passes from
 * loadAny to the loader of its kind; for templates and scenes that loader fetches the text, parses
 * it and hands the document to a SceneDataReader. Loaders receive the store, so one load can start
 * another before it ends, and loading_ records that nesting to catch cycles. Failed loads are not
 * cached and are tried again on the next request.
 */
#include "engine/core/resources.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/world.hpp"

namespace sb {
namespace {

// Templates and scenes are the core's own kinds; other modules add theirs.
template <class Def>
Resources::Loader sceneDataLoader(bool isTemplate) {
    return [isTemplate](Resources& store, const std::string& name, const std::string& file,
                        std::vector<LoadError>& errors) -> std::shared_ptr<const void> {
        auto text = store.readText(file);
        if (!text) {
            errors.push_back({file, "",
                              std::string("no such file (no ") + (isTemplate ? "template" : "scene") +
                                  " named \"" + name + "\")"});
            return nullptr;
        }
        nlohmann::json doc;
        if (!parseJsonText(*text, file, doc, errors)) return nullptr;
        SceneDataReader reader(store);
        // Def picks the reader at compile time; isTemplate merely words the message above.
        if constexpr (std::is_same_v<Def, TemplateDef>)
            return reader.readTemplate(name, file, doc, errors);
        else
            return reader.readScene(name, file, doc, errors);
    };
}

void registerCoreKinds() {
    // registerKind replaces an existing entry, so the static makes this run once per process,
    // however many stores are constructed.
    static const bool done = [] {
        Resources::registerKind<TemplateDef>("templates", ".json", sceneDataLoader<TemplateDef>(true));
        Resources::registerKind<SceneDef>("scenes", ".json", sceneDataLoader<SceneDef>(false));
        return true;
    }();
    (void)done;
}

}  // namespace

std::map<std::type_index, Resources::Kind>& Resources::kinds() {
    // Built on the first call, so a static initializer in another file can register a kind without
    // depending on initialization order.
    static std::map<std::type_index, Kind> k;
    return k;
}

Resources::Resources(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {
    registerCoreKinds();
}

const Resources::Kind* Resources::kindOf(std::type_index type) {
    auto& k = kinds();
    auto it = k.find(type);
    return it == k.end() ? nullptr : &it->second;
}

std::vector<std::pair<std::type_index, Resources::Kind>> Resources::allKinds() {
    return {kinds().begin(), kinds().end()};
}

std::string Resources::fileOf(const Kind& kind, const std::string& name) const {
    return kind.folder + "/" + name + kind.extension;
}

std::optional<std::string> Resources::readText(const std::string& relativeFile) const {
    if (auto it = sources_.find(relativeFile); it != sources_.end()) return it->second;
    std::ifstream in(root_ / relativeFile, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Resources::addSource(const std::string& relativeFile, std::string text) {
    // Keyed by the exact string that fileOf builds; another spelling of the same path would not
    // match.
    sources_[relativeFile] = std::move(text);
    // A cached asset may depend on this text through another asset, so the whole cache goes.
    // Assets already handed out live on through their shared_ptr with the old data.
    cache_.clear();
}

bool Resources::exists(std::type_index type, const std::string& name) const {
    const Kind* kind = kindOf(type);
    if (!kind) return false;
    const std::string file = fileOf(*kind, name);
    return sources_.count(file) || std::filesystem::exists(root_ / file);
}

std::shared_ptr<const void> Resources::loadAny(std::type_index type, const std::string& name,
                                               std::vector<LoadError>* errorsOut) {
    const auto key = std::make_pair(type, name);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::vector<LoadError> errors;
    std::shared_ptr<const void> data;
    const Kind* kind = kindOf(type);
    if (!kind) {
        errors.push_back({name, "", "no resource kind is registered for this type"});
    } else if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        // Names come from content; keep them inside the content folder.
        errors.push_back({fileOf(*kind, name), "", "not a valid resource name: \"" + name + "\""});
    } else if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        // If template A includes B and B includes A, loading_ holds A and B when A is asked for
        // again; stopping here ends the recursion. The type is part of the key, so a scene and a
        // template may share a name.
        errors.push_back({fileOf(*kind, name), "", "\"" + name + "\" includes itself"});
    } else {
        // The loader may come back into loadAny. Such calls nest, so the last entry is this one
        // again when the loader returns.
        loading_.push_back(key);
        data = kind->load(*this, name, fileOf(*kind, name), errors);
        loading_.pop_back();
        // A loader may return an object along with errors; one error is enough to discard it, so a
        // partly read asset is neither cached nor returned.
        if (!errors.empty()) data = nullptr;
    }
    if (data) cache_[key] = data;
    if (errorsOut) {
        errorsOut->insert(errorsOut->end(), errors.begin(), errors.end());
    } else {
        for (const auto& e : errors) Log::error("CONTENT", e.text());
    }
    return data;
}

// Loads through the store of the current World, so one must be current while asset fields are
// decoded. The errors are filed under the field that names the asset; the asset's own file and
// path survive inside the message text.
std::shared_ptr<const void> readAssetByName(std::type_index type, const std::string& name, ReadContext& ctx) {
    std::vector<LoadError> errors;
    auto data = World::current().resources().loadAny(type, name, &errors);
    if (!data) {
        ctx.error("resource \"" + name + "\" did not load");
        // Report the asset's own problems too, each with its file.
        for (const auto& e : errors) ctx.error("  " + e.text());
    }
    return data;
}

}  // namespace sb
