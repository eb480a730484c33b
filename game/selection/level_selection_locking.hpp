// level_selection_locking: on the level-selection panel, shows each level button of the mission on
// screen open or locked by the stored count of open levels. Levels are grouped in missions of 24;
// the lists are indexed by level number within the mission, entry 0 unused.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_action.hpp"

namespace sb::selection {

class level_selection_locking : public Component {
    REFLECT_TYPE(level_selection_locking, Component)
  public:
    static constexpr int kLevelsInMission = 24;

    int mission_selected = 0;
    int levels_unlocked = 1;
    std::vector<Ref<SceneObject>> unlocked_levels;  // the open look of each level button
    std::vector<Ref<SceneObject>> locked_levels;    // the locked look
    // Where the panel sits decides what choosing a level and leaving do: the menu starts the level
    // (given its number) and goes back to the fighter screen.
    UiEvent<ValueKind::Int> on_level_chosen;
    UiAction on_back;

    static void describe(TypeBuilder<level_selection_locking>& t);
    void onActivate() override;

    // A level button's press, with the button's level number: it goes to on_level_chosen.
    void level_btn_pressed(int level_no_pressed);
    void back_pressed() { on_back.invoke(); }

    // How many buttons of `mission` are open when `levelsUnlocked` levels are.
    static int openInMission(int levelsUnlocked, int mission);
};

}  // namespace sb::selection
