// A named, tagged object of a scene, on a layer, active or not, with a transform, components and
// children, all of which it owns.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/tag.hpp"
#include "engine/core/transform.hpp"

namespace sb {

class Scene;

class SceneObject : public Object {
  public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Tag tag() const { return tag_; }
    // Moves the object between tag lookups at once.
    void setTag(Tag tag);
    bool compareTag(Tag tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject& child(size_t i) const { return *children_[i]; }
    // A descendant by path of names, "Panel/Button"; null when absent.
    SceneObject* findChild(std::string_view path) const;
    // Re-parents the object (null: a root of its scene), keeping its world position by default.
    void setParent(SceneObject* parent, bool keepWorldPosition = true);
    bool isChildOf(const SceneObject& ancestor) const;
    // Names from the root down, "Canvas/Panel/Button".
    std::string path() const;
    bool isDestroyPending() const { return destroyPending_; }

    // Components.
    Component& addComponent(const TypeInfo& type);
    template <class T>
    T* addComponent() {
        return static_cast<T*>(&addComponent(typeOf<T>()));
    }
    size_t componentCount() const { return components_.size(); }
    Component& component(size_t i) const { return *components_[i]; }
    Component* getComponent(const TypeInfo& type) const;
    template <class T>
    T* getComponent() const {
        return static_cast<T*>(getComponent(typeOf<T>()));
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->type().isA(typeOf<T>())) out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    // Searches this object, then its descendants depth first (active ones unless told otherwise).
    Component* getComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInChildren(typeOf<T>(), includeInactive));
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* c = o->getComponent<T>()) return c;
        return nullptr;
    }
    // The first component implementing interface I (declared with TypeBuilder::implements<I>()).
    void* getInterface(std::type_index interfaceType) const;
    template <class I>
    I* getInterface() const {
        return static_cast<I*>(getInterface(std::type_index(typeid(I))));
    }

  private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class ObjectBuilder;

    SceneObject(Scene& scene, std::string name);
    void refreshActive();  // recomputes activeInHierarchy and the liveness below
    void refreshLive();    // components become live or stop being live
    // This object, then its descendants, depth first.
    template <class Fn>
    void forEachInTree(const Fn& fn) {
        fn(*this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->forEachInTree(fn);
    }

    std::string name_;
    Tag tag_ = Tag::untagged();
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool indexed_ = false;          // present in the World's lookups
    bool keepAcrossLoads_ = false;  // marked persistent in scene data, moved once it runs
    Transform transform_{*this};
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace sb
