/*
 * Supplies the out-of-line parts of the attack record and the state set: a constructor for attacks
 * built in code, the table that ties field names to members, and the expansion of the bit mask
 * into a list.
 */
#include "game/fighters/fighter_types.hpp"

#include <numbers>

#include "engine/core/scene_object.hpp"

namespace sb::fighters {

// Fields not set here keep their header defaults, so the attack lasts 1 second and its empty
// animTrigger makes isEmptySlot() true.
DamageObject::DamageObject(int32_t _damage, SceneObject* _inflictor)
    : damage(_damage), inflictor(_inflictor) {}

void DamageObject::describe(TypeBuilder<DamageObject>& t) {
    t.field("animTrigger", &DamageObject::animTrigger)
        .field("damage", &DamageObject::damage)
        .field("duration", &DamageObject::duration)
        .field("comboResetTime", &DamageObject::comboResetTime)
        .field("forwardForce", &DamageObject::forwardForce)
        .field("knockBackForce", &DamageObject::knockBackForce)
        .field("hitSFX", &DamageObject::hitSFX)
        .field("knockDown", &DamageObject::knockDown)
        .field("slowMotionEffect", &DamageObject::slowMotionEffect)
        .field("DefenceOverride", &DamageObject::DefenceOverride)
        .field("Zoom", &DamageObject::Zoom)
        .field("isGroundAttack", &DamageObject::isGroundAttack)
        .field("animationClip", &DamageObject::animationClip)
        .field("animationSpeed", &DamageObject::animationSpeed)
        .field("CollSize", &DamageObject::CollSize)
        .field("collDistance", &DamageObject::collDistance)
        .field("collHeight", &DamageObject::collHeight)
        .field("hitTime", &DamageObject::hitTime)
        .field("inflictor", &DamageObject::inflictor);
}

std::vector<UNITSTATE> StateList::members() const {
    std::vector<UNITSTATE> out;
    // Counting up through the state numbers gives the order: a list written {WALK, IDLE} comes out
    // as IDLE, WALK.
    for (int32_t n = 0; n < kUnitStateCount; ++n)
        if (contains(static_cast<UNITSTATE>(n))) out.push_back(static_cast<UNITSTATE>(n));
    return out;
}

}  // namespace sb::fighters
