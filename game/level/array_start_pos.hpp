// The level set-up's start positions.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.hpp"

namespace sb::level {

// Carries the level set-up's values, with defaults for those the scene leaves alone, and moves the
// player to the start marker on creation.
class array_start_pos : public Component {
    REFLECT_TYPE(array_start_pos, Component)
  public:
    std::vector<Ref<SceneObject>> array_enemy_pos;
    std::vector<int32_t> level_elements;
    // May be empty, in which case the player stays where the scene placed it.
    Ref<SceneObject> player_start_pos;
    glm::vec3 rot_x_limits{-360.0f, 360.0f, 0.0f};
    glm::vec3 rot_y_limits{-360.0f, 360.0f, 0.0f};
    bool should_not_fog = false;
    glm::vec2 speed_of_bird{3.5f, 5.0f};
    float speed_of_chasing = 4.0f;
    float total_time = 0.0f;

    static void describe(TypeBuilder<array_start_pos>& t);
    void onCreate() override;
};

}  // namespace sb::level
