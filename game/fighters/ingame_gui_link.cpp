/*
 * Looks the canvas up by its tag on each call and caches nothing in between.
 */
#include "game/fighters/ingame_gui_link.hpp"

#include "engine/core/world.hpp"

#include "game/names/tags.hpp"

namespace sb::fighters {

IIngameGui* findIngameGui(World& world) {
    SceneObject* canvas = world.findWithTag(tags::ingamegui);
    return canvas ? canvas->getInterface<IIngameGui>() : nullptr;
}

}  // namespace sb::fighters
