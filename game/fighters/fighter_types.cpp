/*
 * Supplies the shared groundwork of the fighters: the attack record, sets of unit states, the
 * state component, an animator hook and easing curves. The describe functions register fields by
 * name. At run time, UnitState traces changes of state and StateMachineFunctions can send Ready
 * when an animator state ends.
 */
#include "game/fighters/fighter_types.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

namespace sb::fighters {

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
    // Each state is tested in turn, so the result is in enumerator order and free of duplicates.
    for (int32_t n = 0; n < kUnitStateCount; ++n)
        if (contains(static_cast<UNITSTATE>(n))) out.push_back(static_cast<UNITSTATE>(n));
    return out;
}

void UnitState::describe(TypeBuilder<UnitState>& t) {
    t.field("points_For_enemy", &UnitState::points_For_enemy)
        .field("point_for_Grab", &UnitState::point_for_Grab)
        .field("move_Position", &UnitState::move_Position)
        .field("Pos_For_Enemy_Magic_Kick", &UnitState::Pos_For_Enemy_Magic_Kick)
        .field("Player_Animator", &UnitState::Player_Animator)
        .field("Back_Wall_Pos", &UnitState::Back_Wall_Pos)
        .field("Front_Wall_Pos", &UnitState::Front_Wall_Pos)
        .field("currentState", &UnitState::currentState);
}

void UnitState::onAfterFrame() {
    // Compared once per frame, so a state that changes and changes back within a frame leaves no
    // trace.
    if (currentState == tracedState_) return;
    // Remembered even while tracing is off, so switching it on later does not report an old
    // change.
    tracedState_ = currentState;
    if (Trace::on()) Trace::write("state", object().name(), enumName(currentState));
}

void StateMachineFunctions::describe(TypeBuilder<StateMachineFunctions>& t) {
    t.field("NotifyAnimatorOnFinish", &StateMachineFunctions::NotifyAnimatorOnFinish);
}

void StateMachineFunctions::onStateExit(Animator& animator) const {
    static const Name kReady("Ready");
    // NoReceiverRequired lets the hook sit on objects that have nothing to receive Ready.
    if (NotifyAnimatorOnFinish) send(animator.object(), kReady, {}, SendMode::NoReceiverRequired);
}

namespace {
float lerpClamped(float start, float end, float factor) {
    // The factor is clamped, so the result stays between start and end, also when end is the
    // smaller one.
    return start + (end - start) * std::clamp(factor, 0.0f, 1.0f);
}
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
}  // namespace

// Fast at first, then easing out: from 0 to 10, a value of 0.5 gives about 7.07. Keep value within
// 0 to 1, because the clamp acts on the sine, which falls again past 1; a value of 2 is back at
// the start.
float MathUtilities::Sinerp(float start, float end, float value) {
    return lerpClamped(start, end, std::sin(value * kHalfPi));
}

// The reverse curve, slow at first: from 0 to 10, a value of 0.5 gives about 2.93.
float MathUtilities::Coserp(float start, float end, float value) {
    return lerpClamped(start, end, 1.0f - std::cos(value * kHalfPi));
}

// Eases at both ends: from 0 to 10, a value of 0.25 gives about 1.56 and 0.5 gives 5. Past 1 the
// polynomial turns down, and at 2 it is -4, which clamps to the start.
float MathUtilities::CoSinLerp(float start, float end, float value) {
    return lerpClamped(start, end, value * value * (3.0f - 2.0f * value));
}

}  // namespace sb::fighters
