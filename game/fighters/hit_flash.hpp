// Lights a fighter's body up for a moment when it takes a hit, so a blow shows on the body it lands
// on: every shape under this object is drawn in `color` (laid over its own colour by the alpha) for
// `seconds` of game time, then in its own colour again. The fighter's HealthSystem starts it on every
// hit that costs health, the player's and the enemies' alike.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/shape_renderer.hpp"

namespace sb::fighters {

class HitFlash : public Component {
    REFLECT_TYPE(HitFlash, Component)
  public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.8f};  // alpha: how much of it covers the body's colours
    float seconds = 0.1f;                     // of game time

    static void describe(TypeBuilder<HitFlash>& t);
    void onCreate() override;
    void onDeactivate() override;

    // Starts the flash, or starts it over while one is showing (it then lasts `seconds` from now).
    void flash();
    bool isFlashing() const { return !lit_.empty(); }
    // Gives the shapes their own colours back (scheduled `seconds` after the flash starts).
    void end();

  private:
    std::vector<Ref<ShapeRenderer>> lit_;  // the shapes the flash covers, taken at its start
};

}  // namespace sb::fighters
