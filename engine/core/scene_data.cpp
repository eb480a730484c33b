/*
 * Parses JSON text and turns it into template and scene definitions that are checked before they
 * are handed on. parseJsonText makes the document; readTemplate and readScene walk it with
 * readObject, which copies in named templates from the resource store and recurses into children.
 * Ids live in numbered scopes: the file being read owns scope 0, and each template instance gets a
 * fresh range from one counter shared by the whole walk. Field values stay undecoded until
 * checkFields, which runs only when the structure had no errors, because a reference may name an
 * object that comes later.
 */
#include "engine/core/scene_data.hpp"

#include <map>
#include <set>

#include "engine/core/codec.hpp"
#include "engine/core/component.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/resources.hpp"

namespace sb {

// The object counts itself, so a leaf gives 1 and a parent with two leaf children gives 3.
size_t ObjectDef::countObjects() const {
    size_t n = 1;
    for (const auto& c : children) n += c.countObjects();
    return n;
}

std::string jsonFaultText(const std::exception& fault) {
    std::string text = fault.what();
    if (text.starts_with("[json.exception.")) {
        if (const auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
        // Parse errors go on with their place, which the reader reports as a byte.
        if (text.starts_with("parse error"))
            if (const auto colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
    }
    return text;
}

namespace {

// Builds the document event by event, keeping the JSON path of the value being read so a fault
// names where it is, and stopping at kMaxJsonDepth so nothing downstream recurses without bound.
class JsonTreeBuilder : public nlohmann::json_sax<nlohmann::json> {
  public:
    // Values are written straight into root, so it must outlive the builder, and it holds a
    // half-built tree after a fault.
    explicit JsonTreeBuilder(nlohmann::json& root) : root_(root) {}

    bool null() override { return place(nullptr); }
    bool boolean(bool v) override { return place(v); }
    bool number_integer(number_integer_t v) override { return place(v); }
    bool number_unsigned(number_unsigned_t v) override { return place(v); }
    bool number_float(number_float_t v, const string_t&) override { return place(v); }
    bool string(string_t& v) override { return place(std::move(v)); }
    // The SAX interface demands this one; JSON text has no binary values, so parsing text does not
    // reach it.
    bool binary(binary_t& v) override { return place(nlohmann::json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(nlohmann::json::object()); }
    // The parser reports a key only inside an object, so open_ is not empty here. The key stays
    // set after its value is read, until the next key replaces it.
    bool key(string_t& k) override {
        open_.back().key = k;
        open_.back().hasKey = true;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(nlohmann::json::array()); }
    bool end_array() override { return close(); }
    // Returning false makes sax_parse stop and return false in turn.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        fail(position, jsonFaultText(e));
        return false;
    }

    // Set when the parse stopped: the path reached and what was wrong.
    const std::optional<LoadError>& fault() const { return fault_; }
    // The first fault wins; a later one would describe a consequence and not the cause.
    void fail(std::size_t position, const std::string& why) {
        if (!fault_)
            fault_ = LoadError{"", path(), "not valid JSON at byte " + std::to_string(position) + ": " + why};
    }

  private:
    // One container that has begun but not ended. The value pointer stays good because only the
    // innermost open container gains elements, so no ancestor's storage moves while a child is
    // open.
    struct Open {
        nlohmann::json* value;
        std::string key;  // objects: the key of the member being read
        bool hasKey = false;
        std::size_t next = 0;  // arrays: the index of the next element
    };

    // The slot the next value goes to.
    nlohmann::json* slot() {
        // With nothing open, the value is the document itself.
        if (open_.empty()) return &root_;
        Open& parent = open_.back();
        if (parent.value->is_array()) {
            // next is raised before the element is filled, so while a nested container is open its
            // own index is next - 1. The null only reserves the place.
            ++parent.next;
            parent.value->push_back(nullptr);
            return &parent.value->back();
        }
        // A key written twice in one object reaches the same member again, so the last value
        // replaces the earlier one.
        return &(*parent.value)[parent.key];
    }
    template <class V>
    bool place(V&& v) {
        *slot() = nlohmann::json(std::forward<V>(v));
        return true;
    }
    bool open(nlohmann::json empty) {
        // Tested before the container is added: exactly kMaxJsonDepth nested containers pass and
        // one more is refused. The path is taken while open_ still describes the place of the
        // refused container.
        if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            fault_ = LoadError{"", path(), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
            return false;
        }
        nlohmann::json* target = slot();
        *target = std::move(empty);
        open_.push_back({target, {}, false, 0});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
    // Rebuilds the JSON pointer from the open containers, outermost first. For {"a": [1, {"b":
    // with a fault at b's value, the root gives "a", the array has next 2 and an open element so
    // it gives 1, and the inner object gives "b": /a/1/b.
    std::string path() const {
        nlohmann::json::json_pointer at;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Open& o = open_[i];
            const bool inner = i + 1 < open_.size();  // an element of this one is open: it is next - 1
            if (o.value->is_array())
                at /= inner ? o.next - 1 : o.next;
            else if (o.hasKey)
                at /= o.key;
        }
        return at.to_string();
    }

    nlohmann::json& root_;
    std::vector<Open> open_;
    std::optional<LoadError> fault_;
};

}  // namespace

// On success replaces out and returns true. On failure appends one error and leaves out untouched,
// since the tree is built in a local document first.
bool parseJsonText(const std::string& text, const std::string& file, nlohmann::json& out,
                   std::vector<LoadError>& errors) {
    nlohmann::json doc;
    JsonTreeBuilder builder(doc);
    bool parsed = false;
    try {
        parsed = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json,
                                           /*strict=*/true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
        // An exception carries no byte position here, so 0 stands in; a fault recorded earlier is
        // kept.
        builder.fail(0, jsonFaultText(e));
    }
    if (!parsed || builder.fault()) {
        LoadError error = builder.fault().value_or(LoadError{"", "", "not valid JSON"});
        // The builder does not know the file name, so it is filled in here.
        error.file = file;
        errors.push_back(std::move(error));
        return false;
    }
    out = std::move(doc);
    return true;
}

// What stays the same for all objects written directly in one file: its name and the scope its ids
// belong to.
struct SceneDataReader::FileState {
    std::string file;
    int scope = 0;
};

namespace {

// Shifts a copied template's scopes past those already in use. With the counter at 1, a template
// of two scopes moves from 0 and 1 to 1 and 2, and the next instance starts at 3. Ids and field
// sources must shift together, or references would be looked up among another instance's ids.
void renumberScopes(ObjectDef& def, int offset) {
    for (auto& [scope, id] : def.ids) scope += offset;
    for (auto& c : def.components)
        for (auto& src : c.sources) src.scope += offset;
    for (auto& child : def.children) renumberScopes(child, offset);
}

// Adds the listed components to out. With merge set, an entry whose type the object already has
// adds its values to that component; otherwise each entry makes a new one. A bad entry is reported
// and skipped, so one pass finds as many errors as it can.
void readComponents(const nlohmann::json& list, ObjectDef& out, const std::string& file, int scope,
                    ReadContext& ctx, bool merge) {
    auto listScope = ctx.enter("components");
    if (!list.is_array()) return ctx.error("expected an array of components, got " + describeJson(list));
    for (size_t i = 0; i < list.size(); ++i) {
        auto entryScope = ctx.enter(i);
        const auto& entry = list[i];
        if (!entry.is_object()) {
            ctx.error("expected a component object {\"type\": ...}, got " + describeJson(entry));
            continue;
        }
        if (!entry.contains("type") || !entry["type"].is_string()) {
            ctx.error("a component needs \"type\", the name of its component type");
            continue;
        }
        const auto typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::find(typeName);
        if (!type || !type->isComponent()) {
            auto s = ctx.enter("type");
            ctx.error("unknown component type \"" + typeName + "\"");
            continue;
        }
        // checkValues relies on this when it calls create() and uses the result without a null
        // test.
        if (!type->canCreate()) {
            auto s = ctx.enter("type");
            ctx.error("component type \"" + typeName + "\" cannot be created from scene data");
            continue;
        }
        // Records where the values were written, so later errors name that file and path, and
        // references resolve among that file's ids even after the component is merged elsewhere.
        FieldSource src;
        src.file = file;
        src.path = ctx.path();
        src.scope = scope;
        src.values = nlohmann::json::object();
        // Empty means the entry did not say, so a template's setting survives the merge.
        std::optional<bool> enabled;
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                auto s = ctx.enter(key);
                bool on = true;
                Codec<bool>::read(value, on, ctx);
                enabled = on;
                continue;
            }
            // Only known fields get into src.values, which lets checkValues use field(key) without
            // a null test.
            if (!type->field(key)) {
                auto s = ctx.enter(key);
                ctx.error(typeName + " has no field \"" + key + "\"");
                continue;
            }
            src.values[key] = value;
        }
        ComponentDef* target = nullptr;
        // The exact type must match; a derived type counts as a different component.
        if (merge) {
            for (auto& existing : out.components)
                if (existing.type == type) target = &existing;
        }
        if (!target) {
            out.components.push_back({type, {}, std::nullopt});
            target = &out.components.back();
        }
        // Order matters: the template's source comes first and the instance's after it, so the
        // instance's values are decoded last and override.
        target->sources.push_back(std::move(src));
        if (enabled) target->enabled = enabled;
    }
}

// Checks field values once every id of every scope is known.
class DefScope : public IdScope {
  public:
    // Points into the definition tree, which must stay in place while the scope is used.
    std::map<std::string, const ObjectDef*, std::less<>> ids;
    bool hasObject(std::string_view id) const override { return ids.find(id) != ids.end(); }
    bool hasComponent(std::string_view id, const TypeInfo& type) const override {
        auto it = ids.find(id);
        if (it == ids.end()) return false;
        // isA also accepts derived types, so a reference to a base type is met by any component
        // derived from it.
        for (const auto& c : it->second->components)
            if (c.type->isA(type)) return true;
        return false;
    }
    SceneObject* object(std::string_view) const override { return nullptr; }
};

// Fills each scope's id map from the whole tree. One object can hold several ids, such as the one
// inside its template and the one its instance gives it, each in its own scope. Every scope number
// must be below scopes.size().
void collectIds(const ObjectDef& def, std::vector<DefScope>& scopes, std::vector<LoadError>& errors) {
    for (const auto& [scope, id] : def.ids) {
        auto& map = scopes[static_cast<size_t>(scope)].ids;
        if (!map.emplace(id, &def).second)
            errors.push_back({def.file, def.path + "/id", "the id \"" + id + "\" is used twice"});
    }
    for (const auto& c : def.children) collectIds(c, scopes, errors);
}

// Decodes all values into throwaway components purely to collect errors; all ids must have been
// collected first.
void checkValues(const ObjectDef& def, const std::vector<DefScope>& scopes, std::vector<LoadError>& errors) {
    std::vector<const TypeInfo*> objectTypes;
    for (const auto& c : def.components) objectTypes.push_back(c.type);
    for (const auto& c : def.components) {
        auto probe = c.type->create();  // a detached instance to decode into
        for (const auto& src : c.sources) {
            // A fresh context per source, because file, base path and id scope can differ between
            // a template's values and an instance's.
            ReadContext ctx(src.file, ReadContext::Mode::Validate, &scopes[static_cast<size_t>(src.scope)],
                            src.path);
            for (const auto& [key, value] : src.values.items()) {
                auto s = ctx.enter(key);
                c.type->field(key)->read(probe.get(), value, ctx);
            }
            errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
        }
        // Runs after all sources are decoded, so the check sees the merged fields. Its errors are
        // placed at the last source, the outermost one to touch the component.
        if (c.type->objectCheck() && !c.sources.empty()) {
            const FieldSource& last = c.sources.back();
            ReadContext ctx(last.file, ReadContext::Mode::Validate, &scopes[static_cast<size_t>(last.scope)],
                            last.path);
            c.type->objectCheck()(*probe, objectTypes, ctx);
            errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
        }
    }
    for (const auto& child : def.children) checkValues(child, scopes, errors);
}

}  // namespace

// Returns false only when there is no usable object: the value is not an object, or its template
// is not a name or did not load. Other problems go to ctx and still return true, so callers must
// look at ctx as well.
bool SceneDataReader::readObject(const nlohmann::json& j, ObjectDef& out, FileState& fs, ReadContext& ctx,
                                 int& scopeCounter) {
    if (!j.is_object()) {
        ctx.error("expected an object, got " + describeJson(j));
        return false;
    }
    const std::string here = ctx.path();
    out.file = fs.file;
    out.path = here;
    bool merge = false;
    // The template goes first whatever the key order, because copying it replaces the whole of
    // out; keys read earlier would be lost.
    if (j.contains("template")) {
        auto s = ctx.enter("template");
        const auto& t = j["template"];
        if (!t.is_string()) {
            ctx.error("expected a template name, got " + describeJson(t));
            return false;
        }
        std::vector<LoadError> tplErrors;
        // Errors are collected here and repeated under this object's path, so the report shows
        // both the use and the cause.
        auto tpl = resources_.load<TemplateDef>(t.get<std::string>(), tplErrors);
        if (!tpl) {
            ctx.error("template \"" + t.get<std::string>() + "\" did not load");
            for (const auto& e : tplErrors) ctx.error("  " + e.text());
            return false;
        }
        // A copy, since the loaded template is shared by all its instances.
        out = tpl->root;
        renumberScopes(out, scopeCounter);
        scopeCounter += tpl->scopeCount;
        // The copy brought the template's own file and path; the instance's root must report its
        // own. Children from the template keep theirs.
        out.file = fs.file;
        out.path = here;
        merge = true;
    }
    static const std::set<std::string> kKeys = {"template", "id",         "name",     "tag",
                                                "layer",    "active",     "position", "rotation",
                                                "scale",    "components", "children", "persistent"};
    // "template", "components" and "children" pass the key test but are handled outside this loop.
    for (const auto& [key, value] : j.items()) {
        auto s = ctx.enter(key);
        if (!kKeys.count(key)) {
            ctx.error("unknown key \"" + key +
                      "\"; an object has id, name, tag, layer, active, persistent, position, "
                      "rotation, scale, components, children or template");
            continue;
        }
        if (key == "id") {
            if (!value.is_string() || value.get<std::string>().empty())
                ctx.error("expected a non-empty id string, got " + describeJson(value));
            else
                out.ids.emplace_back(fs.scope, value.get<std::string>());
        } else if (key == "name") {
            Codec<std::string>::read(value, out.name, ctx);
        } else if (key == "tag") {
            Codec<Tag>::read(value, out.tag, ctx);
        } else if (key == "layer") {
            if (value.is_string()) {
                const int layer = Layers::index(value.get<std::string>());
                if (layer < 0)
                    ctx.error("unknown layer \"" + value.get<std::string>() + "\"");
                else
                    out.layer = layer;
            } else if (const std::optional<int> layer = wholeNumber<int>(value);
                       value.is_number_integer() && layer && *layer >= 0 && *layer < Layers::kCount) {
                out.layer = *layer;
            } else {
                ctx.error("expected a layer name or a number from 0 to 31, got " + describeJson(value));
            }
        } else if (key == "active") {
            Codec<bool>::read(value, out.active, ctx);
        } else if (key == "persistent") {
            Codec<bool>::read(value, out.persistent, ctx);
        } else if (key == "position") {
            Codec<glm::vec3>::read(value, out.position, ctx);
        } else if (key == "rotation") {
            Codec<glm::quat>::read(value, out.rotation, ctx);
        } else if (key == "scale") {
            Codec<glm::vec3>::read(value, out.scale, ctx);
        }
    }
    // Needs the template's components already in out, since merging searches them.
    if (j.contains("components")) readComponents(j["components"], out, fs.file, fs.scope, ctx, merge);
    if (j.contains("children")) {
        auto s = ctx.enter("children");
        const auto& children = j["children"];
        if (!children.is_array()) {
            ctx.error("expected an array of objects, got " + describeJson(children));
        } else {
            for (size_t i = 0; i < children.size(); ++i) {
                auto cs = ctx.enter(i);
                ObjectDef child;
                // Siblings share scopeCounter by reference, so templates used under different
                // children get separate scope ranges. Children written here are appended after the
                // template's.
                if (readObject(children[i], child, fs, ctx, scopeCounter))
                    out.children.push_back(std::move(child));
            }
        }
    }
    return true;
}

// scopeCount must cover every scope number in the tree, as the numbers index this vector directly.
void SceneDataReader::checkFields(const ObjectDef& root, int scopeCount, std::vector<LoadError>& errors) {
    std::vector<DefScope> scopes(static_cast<size_t>(scopeCount));
    collectIds(root, scopes, errors);
    checkValues(root, scopes, errors);
}

// Returns null if errors holds anything, including entries from before the call, so pass an empty
// list.
std::shared_ptr<TemplateDef> SceneDataReader::readTemplate(const std::string& name, const std::string& file,
                                                           const nlohmann::json& doc,
                                                           std::vector<LoadError>& errors) {
    auto tpl = std::make_shared<TemplateDef>();
    tpl->name = name;
    FileState fs{file, 0};
    ReadContext ctx(file, ReadContext::Mode::Validate);
    // Scope 0 is this file's own, so the first template inside it starts at 1.
    int scopeCounter = 1;
    readObject(doc, tpl->root, fs, ctx, scopeCounter);
    tpl->scopeCount = scopeCounter;
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    // Stops before the value check, as ids lost to structural errors would make sound references
    // fail too.
    if (!errors.empty()) return nullptr;
    checkFields(tpl->root, tpl->scopeCount, errors);
    return errors.empty() ? tpl : nullptr;
}

// Works like readTemplate, but for a list of roots that share scope 0 and one scope counter. It
// has the same rule about errors being empty on entry.
std::shared_ptr<SceneDef> SceneDataReader::readScene(const std::string& name, const std::string& file,
                                                     const nlohmann::json& doc,
                                                     std::vector<LoadError>& errors) {
    auto scene = std::make_shared<SceneDef>();
    scene->name = name;
    ReadContext ctx(file, ReadContext::Mode::Validate);
    FileState fs{file, 0};
    int scopeCounter = 1;
    if (!doc.is_object()) {
        ctx.error("expected {\"objects\": [...]}, got " + describeJson(doc));
    } else {
        for (const auto& [key, value] : doc.items()) {
            if (key != "objects") {
                auto s = ctx.enter(key);
                ctx.error("unknown key \"" + key + "\"; a scene has \"objects\"");
            }
        }
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            ctx.error("a scene needs \"objects\", an array of objects");
        } else {
            auto s = ctx.enter("objects");
            const auto& objects = doc["objects"];
            for (size_t i = 0; i < objects.size(); ++i) {
                auto is = ctx.enter(i);
                ObjectDef def;
                if (readObject(objects[i], def, fs, ctx, scopeCounter))
                    scene->roots.push_back(std::move(def));
            }
        }
    }
    scene->scopeCount = scopeCounter;
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    if (!errors.empty()) return nullptr;
    // One id space for the whole scene: a root may name an object under another root.
    ObjectDef all;
    // A temporary parent holding copies of the roots. It has no ids or components, so it adds
    // nothing to the check, and the id maps that point into it are gone before it is.
    all.children = scene->roots;
    checkFields(all, scene->scopeCount, errors);
    return errors.empty() ? scene : nullptr;
}

}  // namespace sb
