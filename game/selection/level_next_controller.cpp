/*
 * Shows one page of level buttons at a time and keeps its number in count. Activation and the
 * first frame both work the page out from the stored number of open levels, while the two buttons
 * only step count and wrap it. Each path ends in show(), which makes the panels match count.
 */
#include "game/selection/level_next_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/shell/play_fx.hpp"

namespace sb::selection {

namespace {
// At six levels a page this reaches level 30; 31 / 6 is above 5, so pageOf then keeps the previous
// page.
constexpr int kPagesFollowed = 5;
}

void level_next_controller::describe(TypeBuilder<level_next_controller>& t) {
    t.field("panels", &level_next_controller::panels)
        .field("level_no", &level_next_controller::level_no)
        .field("panel_no", &level_next_controller::panel_no)
        .field("count", &level_next_controller::count)
        .field("how_many_level_in_one_panel", &level_next_controller::how_many_level_in_one_panel)
        .op("next_btn_click", &level_next_controller::next_btn_click)
        .op("pre_btn_click", &level_next_controller::pre_btn_click);
}

// Rounds up, so a page begun counts as a page: 7 levels at 6 a page give 1.17 and so page 2, while
// 6 give page 1. No levels still give page 1, as entry 0 is no page.
int level_next_controller::pageOf(int levelsUnlocked, int perPage, int previous) {
    if (perPage <= 0) return previous;
    const float page = static_cast<float>(levelsUnlocked) / static_cast<float>(perPage);
    if (page > static_cast<float>(kPagesFollowed)) return previous;
    return std::max(1, static_cast<int>(std::ceil(page)));
}

// The size is made signed before the subtraction, so an empty list gives -1 and not a huge number.
int level_next_controller::lastPage() const {
    return static_cast<int>(panels.size()) - 1;
}

// Hides everything first so that two pages never show together; a count outside the list leaves
// them all hidden.
void level_next_controller::show() {
    for (Ref<SceneObject>& page : panels)
        if (page) page->setActive(false);
    if (count >= 0 && count <= lastPage() && panels[static_cast<size_t>(count)])
        panels[static_cast<size_t>(count)]->setActive(true);
}

void level_next_controller::showNewestPage() {
    level_no = world().system<PrefStore>().getInt(progression::keys::levels_unlocked);
    panel_no = how_many_level_in_one_panel > 0
                   ? static_cast<float>(level_no) / static_cast<float>(how_many_level_in_one_panel)
                   : 0.0f;
    // Past the last button every level of the pages is open: the last page is the newest.
    count = pageOf(std::min(level_no, lastPage() * how_many_level_in_one_panel), how_many_level_in_one_panel,
                   count);
    show();
}

void level_next_controller::next_btn_click() {
    ++count;
    if (count > lastPage()) count = 1;
    show();
    shell::askForTheClick(world());
}

void level_next_controller::pre_btn_click() {
    --count;
    if (count < 1) count = lastPage();
    show();
    shell::askForTheClick(world());
}

}  // namespace sb::selection
