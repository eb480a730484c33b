// Turns checked object definitions into scene objects: first every object and component of a file,
// then the field values, so that references between objects of the file resolve in any order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/scene_data.hpp"

namespace sb {

class Component;
class Scene;
class SceneObject;
class World;

class ObjectBuilder {
  public:
    ObjectBuilder(World& world, Scene& scene, int scopeCount);

    // Creates the objects and components of a definition tree, inactive until activated.
    SceneObject& create(const ObjectDef& def, SceneObject* parent);
    // Decodes every field value; call once all objects exist.
    void applyFields();
    size_t createdCount() const { return created_; }

  private:
    class Scope;
    struct Pending {
        Component* component;
        const ComponentDef* def;
    };

    World& world_;
    Scene& scene_;
    std::vector<std::map<std::string, SceneObject*, std::less<>>> scopes_;
    std::vector<Pending> pending_;
    size_t created_ = 0;
};

}  // namespace sb
