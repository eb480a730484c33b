/*
 * Registers the menu's panels and operations by name and, on continue, swaps the main panel for
 * level selection. An unset panel is skipped and the other is still switched.
 */
#include "game/shell/main_menu_canvas.hpp"

namespace sb::shell {

void main_menu_canvas::describe(TypeBuilder<main_menu_canvas>& t) {
    t.field("main_menu_panel", &main_menu_canvas::main_menu_panel)
        .field("level_selection_panel", &main_menu_canvas::level_selection_panel)
        .field("character_selection_panel", &main_menu_canvas::character_selection_panel)
        .field("settings_panel", &main_menu_canvas::settings_panel)
        .op("continue_main_menu_title_pressed", &main_menu_canvas::continue_main_menu_title_pressed)
        .op("level_selected", &main_menu_canvas::level_selected)
        .op("character_selected", &main_menu_canvas::character_selected);
}

void main_menu_canvas::continue_main_menu_title_pressed() {
    // Switching the new panel on first means that, with both set, there is no moment with neither
    // on.
    if (level_selection_panel) level_selection_panel->setActive(true);
    if (main_menu_panel) main_menu_panel->setActive(false);
}

}  // namespace sb::shell
