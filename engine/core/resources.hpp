// The resource store: assets loaded by name from content/ (object templates, scenes, and whatever
// kinds other modules register: animation clips, sounds, fonts, settings records). Each asset is
// read and checked once and shared; a failed load is reported in the log with its errors.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/codec.hpp"
#include "engine/core/read_context.hpp"

namespace sb {

struct TemplateDef;
struct SceneDef;

// A shared, read-only asset named in scene data by its resource name.
template <class T>
class Asset {
  public:
    Asset() = default;
    Asset(std::string name, std::shared_ptr<const T> data) : name_(std::move(name)), data_(std::move(data)) {}
    const std::string& name() const { return name_; }
    const T* get() const { return data_.get(); }
    const std::shared_ptr<const T>& shared() const { return data_; }
    const T* operator->() const { return data_.get(); }
    const T& operator*() const { return *data_; }
    explicit operator bool() const { return static_cast<bool>(data_); }

  private:
    std::string name_;
    std::shared_ptr<const T> data_;
};

class Resources {
  public:
    // Reads a file of a kind into an asset; errors name the file and JSON path.
    using Loader = std::function<std::shared_ptr<const void>(
        Resources& store, const std::string& name, const std::string& file, std::vector<LoadError>& errors)>;
    struct Kind {
        std::string folder;     // under the content root, "templates"
        std::string extension;  // ".json"
        Loader load;
    };

    explicit Resources(std::filesystem::path contentRoot);

    const std::filesystem::path& contentRoot() const { return root_; }

    // Registers how assets of type T are found and read. Kinds registered once stay for the process.
    template <class T>
    static void registerKind(std::string folder, std::string extension, Loader loader) {
        kinds()[std::type_index(typeid(T))] =
            Kind{std::move(folder), std::move(extension), std::move(loader)};
    }
    static const Kind* kindOf(std::type_index type);
    static std::vector<std::pair<std::type_index, Kind>> allKinds();

    // The asset of that name, loaded on first use; null (with its errors logged) when it fails.
    template <class T>
    std::shared_ptr<const T> load(const std::string& name) {
        return std::static_pointer_cast<const T>(loadAny(std::type_index(typeid(T)), name, nullptr));
    }
    // The same, handing the errors to the caller instead of the log.
    template <class T>
    std::shared_ptr<const T> load(const std::string& name, std::vector<LoadError>& errors) {
        return std::static_pointer_cast<const T>(loadAny(std::type_index(typeid(T)), name, &errors));
    }
    std::shared_ptr<const void> loadAny(std::type_index type, const std::string& name,
                                        std::vector<LoadError>* errors);
    bool exists(std::type_index type, const std::string& name) const;

    // The file of a named asset, relative to the content root ("templates/Ball.json").
    std::string fileOf(const Kind& kind, const std::string& name) const;
    // Reads a content file (relative to the root), from an in-memory source first.
    std::optional<std::string> readText(const std::string& relativeFile) const;
    // Serves a file from memory instead of the disk (tests, generated content).
    void addSource(const std::string& relativeFile, std::string text);
    // Forgets loaded assets, so the next load reads again.
    void clearCache() { cache_.clear(); }

  private:
    static std::map<std::type_index, Kind>& kinds();

    std::filesystem::path root_;
    std::map<std::string, std::string> sources_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
    std::vector<std::pair<std::type_index, std::string>>
        loading_;  // to report templates that include themselves
};

// Decodes an asset name into an Asset<T> through the store of the running World.
std::shared_ptr<const void> readAssetByName(std::type_index type, const std::string& name, ReadContext& ctx);

template <class T>
struct Codec<Asset<T>> {
    static void read(const json& j, Asset<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) return ctx.error("expected a resource name, got " + describeJson(j));
        auto data = readAssetByName(std::type_index(typeid(T)), j.get<std::string>(), ctx);
        out = Asset<T>(j.get<std::string>(), std::static_pointer_cast<const T>(data));
    }
    static json write(const Asset<T>& a) { return a ? json(a.name()) : json(nullptr); }
};

}  // namespace sb
