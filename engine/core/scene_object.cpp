/*
 * Scene objects own their children and components, and this code keeps active and live states in
 * step with the tree. setActive() and setParent() lead to refreshActive(), which works out the
 * state from the parent and walks down; where it changed, refreshLive() creates components and has
 * the world switch them live or not. Hooks may change the same object midway, so the loops use
 * indexes and read the state again. Lookups return the first match.
 */
#include "engine/core/scene_object.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

namespace sb {

SceneObject::SceneObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {}

SceneObject::~SceneObject() {
    // Children first, then components, so nothing sees a half-destroyed parent.
    children_.clear();
    components_.clear();
}

void SceneObject::setTag(Tag tag) {
    if (tag_ == tag) return;
    const Tag old = tag_;
    tag_ = tag;
    if (indexed_) scene_->world_.retag(*this, old);
    if (Trace::on()) Trace::write("tag", name_, tag_.text(), old.text());
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

// A root takes its parent state from whether its scene is live. With the parent off, a child keeps
// activeSelf_ true but is inactive, and comes back when the parent does.
void SceneObject::refreshActive() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_->isLive();
    const bool now = activeSelf_ && parentActive;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        refreshLive();
    }
    // Children follow; the loop reads the size each time, since a hook may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive();
}

void SceneObject::refreshLive() {
    World& world = scene_->world_;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!activeInHierarchy_) {
            if (c.live_) world.componentLiveChanged(c, false);
            world.routines().stop(&c, 0);  // deactivation stops routines; disabling alone does not
            continue;
        }
        if (!c.created_ && !c.destroyPending_) {
            // Set before the hook: if onCreate() adds a component, refreshLive() runs again over
            // the whole list and must not create this one twice.
            c.created_ = true;
            c.onCreate();
            if (!activeInHierarchy_) return;  // the hook turned its own object off
        }
        // A disabled component has still had its onCreate() call; enabled_ only decides whether it
        // is live.
        const bool live = c.enabled_ && !c.destroyPending_;
        if (live != c.live_) world.componentLiveChanged(c, live);
        // If the call above switched the object off, the nested refreshLive() has already dealt
        // with the other components.
        if (!activeInHierarchy_) return;
    }
}

// Takes the path one name at a time and commits to the first child of that name, without trying a
// later namesake. An empty path gives this object, a missing part null.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name_ == part && !c->destroyPending_) {
                next = c.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

std::string SceneObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // A cycle would cut the subtree off from the scene's roots, with its objects owning each
    // other.
    if (parent && (parent == this || parent->isChildOf(*this))) {
        Log::error("CORE",
                   "cannot make \"" + name_ + "\" a child of its own descendant \"" + parent->name_ + "\"");
        return;
    }
    // Read before the move, since world values depend on the parent chain.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    // Take ownership from the old place.
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != from.end());
    // Holds the object while it is in neither list, so erasing the slot does not destroy it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    parent_ = parent;
    if (parent && parent->scene_ != scene_)
        forEachInTree([parent](SceneObject& o) { o.scene_ = parent->scene_; });

    if (keepWorldPosition) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // A world scale of 6 under a parent scaled 2 gives a local scale of 3; the floor keeps a
        // zero out of the division.
        const glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
        transform_.setLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    refreshActive();
}

Component& SceneObject::addComponent(const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    assert(c && "this type cannot be created: abstract, not a component, or without a default constructor");
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    World& world = scene_->world_;
    if (indexed_) world.componentCreated(ref);
    // Goes over all components, but created_ and live_ keep it from repeating work on those
    // already set up. On an inactive object, onCreate() waits for activation.
    if (activeInHierarchy_) refreshLive();
    return ref;
}

Component* SceneObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyPending_ && c->type().isA(type)) return c.get();
    return nullptr;
}

Component* SceneObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // An inactive object ends the search of its whole subtree, as everything below it is inactive
    // too.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = getComponent(type)) return c;
    for (const auto& child : children_)
        if (Component* c = child->getComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

void* SceneObject::getInterface(std::type_index interfaceType) const {
    for (const auto& c : components_) {
        if (c->destroyPending_) continue;
        if (void* i = c->type().castTo(c.get(), interfaceType)) return i;
    }
    return nullptr;
}

// Unlike findChild(), this goes on to the next root of the same name: with two roots A, only the
// second holding B, "A/B" is still found.
SceneObject* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != first || r->isDestroyPending()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* o = r->findChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

}  // namespace sb
