// Scene data: scenes (content/scenes/NAME.json) and object templates (content/templates/NAME.json)
// read into checked definitions. Everything is validated when the file loads: unknown types and
// fields, wrong value types, dangling references and missing templates are reported with the file,
// the JSON path and what was expected, and a definition with errors is never instantiated.
#pragma once

#include <exception>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/read_context.hpp"
#include "engine/core/tag.hpp"

namespace sb {

class Resources;
class TypeInfo;

// Field values for one component, from one file (a template's own values or a scene's overrides).
struct FieldSource {
    nlohmann::json values;  // an object: field name -> value
    std::string file;
    std::string path;  // JSON pointer of the component entry in that file
    int scope = 0;     // which file instance its references resolve in
};

struct ComponentDef {
    const TypeInfo* type = nullptr;
    std::vector<FieldSource> sources;  // applied in order
    std::optional<bool> enabled;       // "enabled" in scene data; the component's own default otherwise
};

struct ObjectDef {
    std::string file;
    std::string path;
    std::vector<std::pair<int, std::string>> ids;  // (scope, id): a template root has an id in each
    std::string name = "Object";
    Tag tag = Tag::untagged();
    int layer = 0;
    bool active = true;
    bool persistent = false;  // survives scene loads
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;

    // Objects in this tree, this one included.
    size_t countObjects() const;
};

// A template: one root object; a scene: a list of root objects.
struct TemplateDef {
    std::string name;
    ObjectDef root;
    int scopeCount = 1;
};

struct SceneDef {
    std::string name;
    std::vector<ObjectDef> roots;
    int scopeCount = 1;
};

// Reads and checks scene data. Errors accumulate in `errors`; the result is usable only when none.
class SceneDataReader {
  public:
    explicit SceneDataReader(Resources& resources) : resources_(resources) {}

    std::shared_ptr<SceneDef> readScene(const std::string& name, const std::string& file,
                                        const nlohmann::json& doc, std::vector<LoadError>& errors);
    std::shared_ptr<TemplateDef> readTemplate(const std::string& name, const std::string& file,
                                              const nlohmann::json& doc, std::vector<LoadError>& errors);

  private:
    struct FileState;
    bool readObject(const nlohmann::json& j, ObjectDef& out, FileState& fs, ReadContext& ctx,
                    int& scopeCounter);
    void checkFields(const ObjectDef& root, int scopeCount, std::vector<LoadError>& errors);

    Resources& resources_;
};

// What a JSON parser fault says, without the library's "[json.exception.parse_error.101] parse
// error at line 1, column 5: " in front of it.
std::string jsonFaultText(const std::exception& fault);

// Containers nested deeper than this are refused while parsing, before anything recurses over them.
inline constexpr int kMaxJsonDepth = 128;

// Parses JSON that may contain comments; on failure (bad syntax, a number no double holds, nesting
// deeper than kMaxJsonDepth), adds an error naming the file, the JSON path and the byte reached.
bool parseJsonText(const std::string& text, const std::string& file, nlohmann::json& out,
                   std::vector<LoadError>& errors);

}  // namespace sb
