// Finds an object of the running scene by its name alone, shown or not, wherever it sits in the tree:
// tests of the real level scene name HUD elements without spelling out their whole path.
#pragma once

#include <string_view>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb::test {

inline SceneObject* findByNameInTree(SceneObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (SceneObject* found = findByNameInTree(object.child(i), name)) return found;
    return nullptr;
}

// The first object of that name in the active scene (depth first, in scene order), or null.
inline SceneObject* findByName(World& world, std::string_view name) {
    Scene& scene = world.activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (SceneObject* found = findByNameInTree(scene.root(i), name)) return found;
    return nullptr;
}

}  // namespace sb::test
