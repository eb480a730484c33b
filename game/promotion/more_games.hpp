// more_games: a group of more-games panels of which one shows: the first when the group is made,
// then the next at each later opening, wrapping after the last. The turn is shared by every group
// and kept for the whole run.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"

namespace sb::promotion {

class more_games : public Component {
    REFLECT_TYPE(more_games, Component)
  public:
    std::vector<Ref<SceneObject>> games_panels;
    static inline ProcessWide<int> counter;

    static void describe(TypeBuilder<more_games>& t);
    void onActivate() override;
    void onFirstFrame() override;

  private:
    void show(size_t panel);
    bool firstFrameDone_ = false;
};

}  // namespace sb::promotion
