// character_selection_player_movement: a showroom fighter's walk: it runs to its target, turned the
// way it goes, and once there turns to face the player and stands.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {
class Animator;
}

namespace sb::selection {

class character_selection_player_movement : public Component {
    REFLECT_TYPE(character_selection_player_movement, Component)
  public:
    bool is_running = false;
    Ref<SceneObject> target;
    Ref<SceneObject> target_intial;
    int counter = 0;
    float speed = 5.0f;
    bool next_or_pre = false;
    Ref<Animator> animator;  // the model's, under this object

    static void describe(TypeBuilder<character_selection_player_movement>& t);
    void onActivate() override;
    void onFrame() override;

    // Runs to `target` (set first), having come for the next or the previous fighter.
    void run_away_next();
    void run_away_previous();
    // Runs from where it stands to `to`.
    void run_to(SceneObject* to);

  private:
    void startRunning();
    void faceAlong(float dx);
};

}  // namespace sb::selection
