// A scene: the root objects that one scene file (or code) created. The World keeps the running
// scene, the persistent scene whose objects survive scene loads, and a scene being loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.hpp"

namespace sb {

class World;

class Scene {
  public:
    const std::string& name() const { return name_; }
    // A live scene's objects take part in frames and lookups; a scene still loading does not.
    bool isLive() const { return live_; }
    size_t rootCount() const { return roots_.size(); }
    SceneObject& root(size_t i) const { return *roots_[i]; }
    // A root by name, or a descendant by path "Root/Child".
    SceneObject* find(std::string_view path) const;

  private:
    friend class World;
    friend class SceneObject;
    friend class SceneManager;

    Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}

    World& world_;
    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace sb
