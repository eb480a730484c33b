// A weapon a fighter carries: a record configured in the scene data, with the attack it makes and how
// it wears out. The player gets the gun from the level kind; enemies pick up rocks and knives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/codec.hpp"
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

    Weapon() = default;
    Weapon(const Weapon&) = delete;  // its attack record is shared by reference
    Weapon& operator=(const Weapon&) = delete;
    Weapon(Weapon&&) = default;
    Weapon& operator=(Weapon&&) = default;

    static void describe(TypeBuilder<Weapon>& t);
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
