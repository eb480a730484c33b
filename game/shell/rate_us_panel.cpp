/*
 * Answers a rate panel's buttons and keeps the shared is_rate_us flag, which goes up on activation
 * and comes down when the player rates or closes in game.
 */
#include "game/shell/rate_us_panel.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/shell/menu_links.hpp"

namespace sb::shell {

void rate_us_panel::describe(TypeBuilder<rate_us_panel>& t) {
    t.op("rate_us_pressed", &rate_us_panel::rate_us_pressed)
        .op("rate_us_ingame_pressed", &rate_us_panel::rate_us_ingame_pressed)
        .op("close_ingame_pressed", &rate_us_panel::close_ingame_pressed)
        .op("close_main_menu_pressed", &rate_us_panel::close_main_menu_pressed);
}

void rate_us_panel::rate_us_pressed() {
    openMenuLink(world(), &MenuLinks::rate_us_link, "rate");
    *is_rate_us = false;
    // Records that the button was pressed, not that a rating was given.
    world().system<PrefStore>().setInt(progression::keys::rate_us_pressed, 1);
    object().setActive(false);
}

void rate_us_panel::close_ingame_pressed() {
    *is_rate_us = false;
    object().setActive(false);
}

// Here closing means leaving the game, so the panel and its flag are left as they are.
void rate_us_panel::close_main_menu_pressed() {
    world().system<Platform>().quit();
}

}  // namespace sb::shell
