/*
 * Counts the level's running time and shows it on the HUD. The first frame sets the starting value
 * and, unless gui_script already leads to a clock display, searches the HUD object for one; after
 * that each frame shows the count and then adds its own time.
 */
#include "game/level/time_controller.hpp"

#include <typeindex>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/level/game_manager.hpp"
#include "game/level/level_clock_display.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

namespace {

constexpr const char* kModule = "LEVEL";

}  // namespace

void time_controller::describe(TypeBuilder<time_controller>& t) {
    t.field("init_time", &time_controller::init_time).field("gui_script", &time_controller::gui_script);
}

ILevelClockDisplay* time_controller::display() const {
    Component* gui = gui_script.get();
    // The field holds a plain Component, so the interface is reached through the reflected type,
    // which gives null when the component does not offer it.
    return gui ? static_cast<ILevelClockDisplay*>(
                     gui->type().castTo(gui, std::type_index(typeid(ILevelClockDisplay))))
               : nullptr;
}

Component* time_controller::findHudClock() const {
    SceneObject* hud = world().findWithTag(tags::ingamegui);
    if (!hud) return nullptr;
    for (size_t i = 0; i < hud->componentCount(); ++i) {
        Component& c = hud->component(i);
        if (c.type().castTo(&c, std::type_index(typeid(ILevelClockDisplay)))) return &c;
    }
    return nullptr;
}

void time_controller::onFirstFrame() {
    init_time = static_cast<float>(clock().timeSinceSceneLoad());
    if (!display()) gui_script = findHudClock();
}

void time_controller::onFrame() {
    // Only a time scale of exactly zero pauses the count; slow motion such as 0.5 does not.
    if (*GameManager::is_game_ended || clock().timeScale == 0.0f) return;
    ILevelClockDisplay* shown = display();
    if (!shown) {
        if (!warnedNoHud_)
            Log::warning(kModule,
                         "time_controller on \"" + object().name() +
                             "\": no object tagged \"ingamegui\" shows a clock; the clock runs unseen");
        // Never reset, so the warning is logged once and not on each frame.
        warnedNoHud_ = true;
    } else {
        shown->showLevelTime(init_time);
    }
    init_time += clock().frameTime;
}

}  // namespace sb::level
