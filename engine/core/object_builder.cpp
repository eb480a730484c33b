/*
 * Builds scene objects in two passes. create() makes the objects and components, records their ids
 * by scope and queues each component with its definition; applyFields() then decodes the queued
 * values, when every id can be found. The definitions must stay alive until then, because the
 * queue only points to them.
 */
#include "engine/core/object_builder.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb {

// Lets field decoding look up ids in one scope's map, which it refers to without copying.
class ObjectBuilder::Scope : public IdScope {
  public:
    explicit Scope(const std::map<std::string, SceneObject*, std::less<>>& ids) : ids_(ids) {}
    bool hasObject(std::string_view id) const override { return ids_.find(id) != ids_.end(); }
    bool hasComponent(std::string_view id, const TypeInfo& type) const override {
        SceneObject* o = object(id);
        return o && o->getComponent(type);
    }
    SceneObject* object(std::string_view id) const override {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    }

  private:
    const std::map<std::string, SceneObject*, std::less<>>& ids_;
};

ObjectBuilder::ObjectBuilder(World& world, Scene& scene, int scopeCount)
    : world_(world), scene_(scene), scopes_(static_cast<size_t>(scopeCount)) {}

SceneObject& ObjectBuilder::create(const ObjectDef& def, SceneObject* parent) {
    SceneObject& o = world_.newObject(scene_, def.name, parent);
    ++created_;
    o.setTag(def.tag);
    o.setLayer(def.layer);
    o.activeSelf_ = def.active;
    o.keepAcrossLoads_ = def.persistent;
    o.transform().setLocalPosition(def.position);
    o.transform().setLocalRotation(def.rotation);
    o.transform().setLocalScale(def.scale);
    // An object can have ids in several scopes; a repeated id within one scope refers to the
    // object created last.
    for (const auto& [scope, id] : def.ids) scopes_[static_cast<size_t>(scope)][id] = &o;
    for (const auto& cd : def.components) {
        std::unique_ptr<Component> c = cd.type->create();
        c->object_ = &o;
        // Without an explicit setting the component keeps its own default.
        if (cd.enabled) c->enabled_ = *cd.enabled;
        // The raw pointer stays valid when the unique_ptr is moved below, as the component itself
        // does not move.
        pending_.push_back({c.get(), &cd});
        o.components_.push_back(std::move(c));
        if (o.indexed_) world_.componentCreated(*o.components_.back());
    }
    for (const auto& child : def.children) create(child, &o);
    return o;
}

void ObjectBuilder::applyFields() {
    for (const Pending& p : pending_) {
        for (const FieldSource& src : p.def->sources) {
            Scope ids(scopes_[static_cast<size_t>(src.scope)]);
            ReadContext ctx(src.file, ReadContext::Mode::Build, &ids);
            for (const auto& [key, value] : src.values.items()) {
                const FieldInfo* f = p.def->type->field(key);
                if (!f) continue;  // validation has reported it
                f->read(p.component, value, ctx);
            }
            for (const auto& e : ctx.errors()) Log::error("SCENE", e.text());
        }
    }
    // Emptied so that a further call does not apply the same values again.
    pending_.clear();
}

}  // namespace sb
