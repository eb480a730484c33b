// A prop in the street that reacts to hits (crates, bins): it plays a sound, may leave a broken
// version of itself and drop an item, and may break at the first hit. It puts itself on the layer the
// player's hit test covers.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

#include "game/fighters/fighter_types.hpp"

namespace sb::fighters {

class BreakableObject : public Component, public IDamagable<DamageObject> {
    REFLECT_TYPE(BreakableObject, Component)
  public:
    std::string hitSFX;
    Asset<TemplateDef> destroyedGO;  // created where the prop stands when it is hit
    bool orientToImpactDir = false;  // the broken version faces away from the attacker
    Asset<TemplateDef> spawnItem;    // dropped on a hit, by chance
    float spawnChance = 100.0f;      // percent
    bool destroyOnHit = false;

    static void describe(TypeBuilder<BreakableObject>& t);
    void onFirstFrame() override;
    void Hit(DamageObject& d) override;
};

}  // namespace sb::fighters
