// Singleton<T>: the single live component of type T, found or created on each read of mInstance.
// A live instance is answered at once; otherwise the one T of the loaded scenes is adopted (its
// object renamed after the type, not kept across loads); several are all destroyed; and when none is
// left a new object named after the type is created with a T and kept across scene loads.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb::progression {

template <class T>
class Singleton : public Component {
  public:
    // The single T; never null while a World runs.
    static T* mInstance() {
        Ref<T>& slot = _mInstance();
        if (slot) return slot.get();
        World& world = World::current();
        std::vector<T*> found = world.findObjectsOfType<T>();
        if (found.size() == 1) {
            slot = found.front();
            found.front()->object().setName(std::string(T::kTypeName));
            return found.front();
        }
        for (T* extra : found) world.destroy(extra->object());
        SceneObject& holder = world.createObject(std::string(T::kTypeName));
        T* created = holder.addComponent<T>();
        slot = created;
        world.keepAcrossLoads(holder);
        return created;
    }
    // Stores the component when it is a T; anything else (null included) clears the instance.
    static void setMInstance(Component* component) { _mInstance() = dynamic_cast<T*>(component); }

  private:
    // One shared slot per T, emptied whenever a World starts.
    static Ref<T>& _mInstance() {
        static ProcessWide<Ref<T>> slot;
        return *slot;
    }
};

}  // namespace sb::progression
