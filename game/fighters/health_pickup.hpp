// A health pack lying in the street: the player heals by RestoreHP when he comes within pickUpRange,
// and the pack is gone, even when he was at full health.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

namespace sb::fighters {

class HealthPickup : public Component {
    REFLECT_TYPE(HealthPickup, Component)
  public:
    int32_t RestoreHP = 1;
    std::string pickupSFX;
    Asset<TemplateDef> pickupEffect;
    float pickUpRange = 1.0f;
    // The objects tagged "Player" at its first frame; looked for again while there are none, since the
    // level creates the player after the street's packs are in place.
    std::vector<Ref<SceneObject>> Players;

    static void describe(TypeBuilder<HealthPickup>& t);
    void onFirstFrame() override;
    void onAfterFrame() override;

  private:
    void findPlayers();
    bool used_ = false;
};

}  // namespace sb::fighters
