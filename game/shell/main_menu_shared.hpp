// State that the main menu reads when it opens and that the level's results screen sets: with
// coming_from_inner_scene the menu opens on level selection instead of its main panel.
#pragma once

#include "engine/core/process_state.hpp"

namespace sb::shell {

struct main_menu_shared {
    // Set by the results screen's next button; the menu clears it once it has opened level selection.
    static inline ProcessWide<bool> coming_from_inner_scene;
};

}  // namespace sb::shell
