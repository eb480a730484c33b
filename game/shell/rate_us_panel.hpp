// rate_us_panel: the buttons of a rate panel: rate (opens this game's store page), close, and the
// menu's close that quits the game.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"

namespace sb::shell {

class rate_us_panel : public Component {
    REFLECT_TYPE(rate_us_panel, Component)
  public:
    // True while a rate panel is open.
    static inline ProcessWide<bool> is_rate_us;

    static void describe(TypeBuilder<rate_us_panel>& t);
    void onActivate() override { *is_rate_us = true; }

    void rate_us_pressed();
    void rate_us_ingame_pressed() { rate_us_pressed(); }
    void close_ingame_pressed();
    void close_main_menu_pressed();
};

}  // namespace sb::shell
