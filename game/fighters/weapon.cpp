/*
 * Counts down a weapon's uses and creates its hand model and its broken remains. Reaching zero
 * breaks nothing by itself: the carrier has to read timesToUse and call BreakWeapon, while the
 * model from createHandInstance still exists to give the place.
 */
#include "game/fighters/weapon.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb::fighters {
namespace {

constexpr int32_t kMostUses = 1000;

}  // namespace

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

void Weapon::useWeapon() {
    // A spent weapon stays at 0, and a count above the limit is cut down: 2000 becomes 1000 after
    // one use.
    timesToUse = std::clamp(timesToUse - 1, 0, kMostUses);
}

void Weapon::onHitSomething() {
    if (degenerateType == DEGENERATETYPE::DEGENERATEONHIT) useWeapon();
    // Tested after the wear, so a hit that takes the count from 2 to 1 switches the sound. The
    // test applies to both wear types.
    if (timesToUse == 1) damageObject.hitSFX = breakSound;
}

void Weapon::BreakWeapon() {
    SceneObject* hand = handInstance.get();
    if (!WeaponEndState || !hand) return;
    World::current().instantiate(*WeaponEndState, hand->transform().position(),
                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
}

SceneObject* Weapon::createHandInstance(SceneObject* bone) {
    if (!playerHandPrefab || !bone) return nullptr;
    SceneObject* hand = World::current().instantiate(*playerHandPrefab, bone->transform().position(),
                                                     bone->transform().rotation(), bone);
    if (!hand) return nullptr;
    hand->transform().setLocalPosition(glm::vec3(0.0f));
    hand->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    handInstance = hand;
    return hand;
}

}  // namespace sb::fighters
