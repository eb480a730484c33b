// A fly-over air strike: it appears behind the player, waits a moment, then crosses the street at
// speed, asking each enemy soldier in turn to die ("die_with_air_strike"). It removes itself 8 s after
// its first frame. Enemies tagged "Enemy" are not touched.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace sb::level {

class air_strike_movement : public Component {
    REFLECT_TYPE(air_strike_movement, Component)
  public:
    static constexpr float kSpeed = 120.0f;  // units per second
    static constexpr float kLifeSeconds = 8.0f;
    static constexpr float kRunDelaySeconds = 1.5f;
    static constexpr float kStrikeIntervalSeconds = 0.1f;

    Ref<SceneObject> player_trans;
    glm::vec3 start_pos{0.0f};
    glm::vec3 final_pos{0.0f};
    bool can_move = false;
    bool call_destruction = false;

    static void describe(TypeBuilder<air_strike_movement>& t);
    void onFirstFrame() override;
    void onFrame() override;

    void make_runable();

  private:
    Routine strike();
};

}  // namespace sb::level
