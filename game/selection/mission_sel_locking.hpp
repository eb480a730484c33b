// mission_sel_locking: the mission screen's tiles, open or locked: mission m (from 0) opens once
// m x 24 levels are open.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::selection {

class mission_sel_locking : public Component {
    REFLECT_TYPE(mission_sel_locking, Component)
  public:
    static constexpr int levels_in_mission = 24;
    static constexpr int kMissions = 3;

    int levels_unlocked = 1;
    std::vector<Ref<SceneObject>> mission_locked;  // by mission, from 0
    std::vector<Ref<SceneObject>> mission_unlocked;

    static void describe(TypeBuilder<mission_sel_locking>& t);
    void onActivate() override;

    // The last open mission when `levelsUnlocked` levels are open.
    static int lastOpenMission(int levelsUnlocked);
};

}  // namespace sb::selection
