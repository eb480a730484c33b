#include "game/fighters/weapon.hpp"

namespace sb::fighters {

void Weapon::describe(TypeBuilder<Weapon>& t) {
    t.field("weaponName", &Weapon::weaponName)
        .field("playerHandPrefab", &Weapon::playerHandPrefab)
        .field("WeaponEndState", &Weapon::WeaponEndState)
        .field("timesToUse", &Weapon::timesToUse)
        .field("degenerateType", &Weapon::degenerateType)
        .field("damageObject", &Weapon::damageObject)
        .field("useSound", &Weapon::useSound)
        .field("breakSound", &Weapon::breakSound);
}

}  // namespace sb::fighters
