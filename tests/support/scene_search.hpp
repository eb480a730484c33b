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

inline size_t countShownByNameInTree(SceneObject& object, std::string_view name) {
    size_t n = object.name() == name && object.activeInHierarchy() && !object.isDestroyPending() ? 1 : 0;
    for (size_t i = 0; i < object.childCount(); ++i) n += countShownByNameInTree(object.child(i), name);
    return n;
}

// How many objects of that name the active scene shows, those about to be destroyed left out.
inline size_t countShownByName(World& world, std::string_view name) {
    Scene& scene = world.activeScene();
    size_t n = 0;
    for (size_t i = 0; i < scene.rootCount(); ++i) n += countShownByNameInTree(scene.root(i), name);
    return n;
}

}  // namespace sb::test
