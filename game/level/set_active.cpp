/*
 * Lets callers switch optional objects without testing each reference first.
 */
#include "game/level/set_active.hpp"

#include "engine/core/scene_object.hpp"

namespace sb::level {

void setActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace sb::level
