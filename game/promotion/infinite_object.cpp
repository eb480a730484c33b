/*
 * Tells the first copy from later ones by a process-wide flag, which outlasts the scene that set
 * it.
 */
#include "game/promotion/infinite_object.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb::promotion {

void infinite_object::onCreate() {
    if (*objCreated) {
        world().destroy(object());
        return;
    }
    if (!object().parent()) world().keepAcrossLoads(object());
    *objCreated = true;
}

}  // namespace sb::promotion
