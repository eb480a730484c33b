#include "game/fighters/player_grabs.hpp"

#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/enemy_manager.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {
namespace {

using enum UNITSTATE;

constexpr double kGrabHoldRealSeconds = 2.0;  // a grab step not followed up lets the enemies go

bool isGrabHold(std::string_view trigger) {
    return trigger == "GRABCOMBOGRAB" || trigger == "GRABCOMBOHIT1" || trigger == "GRABCOMBOHIT2";
}

}  // namespace

void PlayerGrabs::releaseHeldEnemies() {
    for (SceneObject* o : fighter_.world().findAllWithTag(tags::Enemy)) {
        auto* enemy = o->getComponent<EnemyAI>();
        if (!enemy || enemy->isDead || enemy->enableAI) continue;
        fighter_.showActionButtons();
        enemy->enableAI = true;
        enemy->Allowed_Grab = true;
        enemy->enemyState = IDLE;
        PlayerCombat::setEnemyTrigger(*enemy, "Idle");
        PlayerCombat::setEnemyTrigger(*enemy, "IDLE_TOVO_ENEMY");
    }
}

void PlayerGrabs::releaseIfHolding() {
    // Called before most attacks: only a grab step in progress has anything to release.
    const DamageObject* attack = fighter_.lastAttack.get();
    if (!attack || !isGrabHold(attack->animTrigger)) return;
    releaseHeldEnemies();
    fighter_.startRoutine("Make_Joystic_Enable", freeAfterAStep());
}

void PlayerGrabs::releaseToIdle() {
    const DamageObject* attack = fighter_.lastAttack.get();
    if (!attack) return;
    const std::string& trigger = attack->animTrigger;
    if (!isGrabHold(trigger) && trigger != "GrabCombo") return;
    fighter_.setState(IDLE);
    fighter_.setTrigger("idle_tovo");
    releaseHeldEnemies();
    fighter_.startRoutine("Make_Joystic_Enable", freeAfterAStep());
}

Routine PlayerGrabs::releaseAfterHold(AttackRef started) {
    co_await realSeconds(kGrabHoldRealSeconds);
    const DamageObject* attack = fighter_.lastAttack.get();
    if (!attack || !(fighter_.lastAttack == started) || fighter_.continueGRABCOMBO ||
        !isGrabHold(attack->animTrigger))
        co_return;
    fighter_.setState(IDLE);
    fighter_.setTrigger("idle_tovo");
    releaseHeldEnemies();
    fighter_.startRoutine("Make_Joystic_Enable", freeAfterAStep());
}

bool PlayerGrabs::holdsAnEnemy() const {
    if (fighter_.state() == UNITSTATE::GRABCOMBO) return true;
    const DamageObject* attack = fighter_.lastAttack.get();
    if (!attack) return false;
    const bool openingGrab = attack->animTrigger == "GrabCombo";
    if (!openingGrab && !isGrabHold(attack->animTrigger)) return false;
    // The registry's list, not a tag lookup: the button asks every frame.
    for (const Ref<EnemyAI>& ref : EnemyManager::activeEnemies()) {
        const EnemyAI* enemy = ref.get();
        // Other enemies wait with their AI off too (a throw freezes them all): the opening grab's
        // enemy is the one it took hold of.
        if (enemy && !enemy->isDead && !enemy->enableAI && (!openingGrab || enemy->once)) return true;
    }
    return false;
}

Routine PlayerGrabs::freeAfterAStep() {
    co_await nextPhysicsStep();
    fighter_.Can_Get_Hit = true;
    fighter_.releaseJoystick();
}

void PlayerGrabs::openingGrab() {
    releaseIfHolding();
    DamageObject& grab = fighter_.grabCombo;
    // Without a record no Ready would ever end the grab.
    if (grab.isEmptySlot()) return fighter_.setState(IDLE);
    fighter_.setState(UNITSTATE::GrabCombo);
    fighter_.doAttack(grab, UNITSTATE::GrabCombo, inputActionNamed(grab.animTrigger));
}

void PlayerGrabs::grabComboStep() {
    PlayerCombat& f = fighter_;
    const int32_t last = static_cast<int32_t>(f.GRABCOMBO.size()) - 1;
    DamageObject* previous = f.lastAttack.get();
    const int32_t step = previous &&
                                 f.now() < f.lastAttackTime + previous->duration + previous->comboResetTime &&
                                 f.attackNum < last
                             ? f.attackNum + 1
                             : 0;
    // Without a record to play the player would be left in the grab-combo state with nothing to end it.
    if (step < 0 || step > last || f.GRABCOMBO[static_cast<size_t>(step)].isEmptySlot()) {
        Log::warning("FIGHTERS", "PlayerCombat of \"" + f.object().path() + "\": GRABCOMBO has no step " +
                                     std::to_string(step) + " to play");
        return;
    }
    f.Can_Get_Hit = false;
    f.setState(UNITSTATE::GRABCOMBO);
    if (UIJoystick* stick = f.joystick()) stick->Stop_JoyStick_During_Grab = true;
    f.attackNum = step;
    f.doAttack(f.GRABCOMBO[static_cast<size_t>(step)], UNITSTATE::GRABCOMBO, InputAction::GRABCOMBO);
}

}  // namespace sb::fighters
