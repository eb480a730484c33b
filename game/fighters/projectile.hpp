// What the player's throw and shot animations release: a projectile that flies along world x and delivers
// its attack record to the first fighter it enters.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

#include "game/fighters/fighter_types.hpp"

namespace sb::fighters {

class Projectile : public Component {
    REFLECT_TYPE(Projectile, Component)
  public:
    float speed = 10.0f;     // units per second
    DIRECTION direction{0};  // along world x; set by the spawner
    bool destroyOnHit = false;
    Asset<TemplateDef> EffectOnSpawn;  // created where the projectile starts
    DamageObject damage;               // delivered on a hit unless a weapon's record was handed over

    static void describe(TypeBuilder<Projectile>& t);
    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;

    // The record a hit delivers: the spawner's weapon attack, shared by reference.
    void SetDamage(DamageObject& d, Component& owner) { weaponDamage_ = AttackRef(d, owner); }
    DamageObject& currentDamage() { return weaponDamage_ ? *weaponDamage_ : damage; }

  private:
    AttackRef weaponDamage_;
};

}  // namespace sb::fighters
