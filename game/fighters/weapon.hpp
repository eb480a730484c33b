// A weapon a fighter carries: a record configured in the scene data, with the attack it makes and how
// it wears out. The player gets the gun from the level kind; enemies pick up rocks and knives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/codec.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

#include "game/fighters/fighter_types.hpp"

namespace sb::fighters {

enum class DEGENERATETYPE : int32_t {
    DEGENERATEONUSE = 0,  // each use wears the weapon
    DEGENERATEONHIT = 1,  // each hit wears it
};

class Weapon {
    REFLECT_RECORD(Weapon)
  public:
    std::string weaponName;  // "Knife", "Rock" and "Gun" pick the projectile the throw or shot releases
    Asset<TemplateDef> playerHandPrefab;  // the model held in the hand
    Asset<TemplateDef> WeaponEndState;    // created where the weapon breaks
    int32_t timesToUse = 1;               // uses or hits left
    DEGENERATETYPE degenerateType = DEGENERATETYPE::DEGENERATEONUSE;
    DamageObject damageObject;  // the weapon's attack
    std::string useSound;
    std::string breakSound;
    // The model created in the carrier's hand when the weapon is equipped; it marks where the weapon
    // breaks. Set at run time, never in the scene data.
    Ref<SceneObject> handInstance;

    Weapon() = default;
    Weapon(const Weapon&) = delete;  // its attack record is shared by reference
    Weapon& operator=(const Weapon&) = delete;
    Weapon(Weapon&&) = default;
    Weapon& operator=(Weapon&&) = default;

    static void describe(TypeBuilder<Weapon>& t);

    // One use or hit worn off; never below 0.
    void useWeapon();
    // After a hit of this weapon's attack: a weapon that wears by hits loses one, and the hit before
    // the last sounds like breaking (the attack's hitSFX becomes breakSound) once one is left.
    void onHitSomething();
    // Creates WeaponEndState where the hand model is; nothing without a hand model or end state.
    void BreakWeapon();
    // Creates playerHandPrefab under `bone` (local pose zero) and remembers it in handInstance; nothing
    // without a hand model or a bone.
    SceneObject* createHandInstance(SceneObject* bone);
};

}  // namespace sb::fighters

namespace sb {
template <>
struct EnumNames<fighters::DEGENERATETYPE> {
    static constexpr std::pair<std::string_view, fighters::DEGENERATETYPE> values[] = {
        {"DEGENERATEONUSE", fighters::DEGENERATETYPE::DEGENERATEONUSE},
        {"DEGENERATEONHIT", fighters::DEGENERATETYPE::DEGENERATEONHIT},
    };
};
}  // namespace sb
