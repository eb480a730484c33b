/*
 * Searches for the tagged canvas on each call and caches nothing, so callers must handle null.
 */
#include "game/fighters/ingame_gui_link.hpp"

#include "engine/core/world.hpp"

namespace sb::fighters {

IIngameGui* findIngameGui(World& world) {
    SceneObject* canvas = world.findWithTag("ingamegui");
    return canvas ? canvas->getInterface<IIngameGui>() : nullptr;
}

}  // namespace sb::fighters
