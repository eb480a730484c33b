/*
 * Carries out the player's special moves on state that lives in the PlayerCombat it refers to; the
 * helper keeps nothing but that reference. The power kill passes from instantPowerKill, which
 * picks a target, to commitPowerKill, which spends the stock and raises IS_Allow_Move, and then to
 * approachStep, which moves the player to Dest_Pos and starts the kick. The wall slide passes from
 * startWallSlide through wallSlideStep to enableSlidEnemy, linked by Enemy_Near_Player and the two
 * Move_Towards flags. Optional scene objects are tested before use, so a move goes on without its
 * effect, camera or wall point.
 */
#include "game/fighters/player_specials.hpp"

#include <glm/glm.hpp>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/ingame_gui_link.hpp"
#include "game/fighters/model_visibility.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/fighters/unit_animator.hpp"
#include "game/names/messages.hpp"
#include "game/names/tags.hpp"
#include "game/progression/pref_keys.hpp"

namespace sb::fighters {
namespace {

using enum UNITSTATE;

constexpr float kApproachStepPerFrame = 2.0f;  // the power kill's run, per frame whatever its length
constexpr float kArrivalDistance = 0.2f;       // the run and the wall slide end this close
constexpr double kEnableAiDelay = 0.02;        // real seconds before a slid enemy fights again

// Returns `to` itself once it is within one step, so a mover cannot overshoot and the distance
// left becomes exactly 0. From 5 units away with a step of 2, the distances left are 3, 1 and 0.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

}  // namespace

// --- the magic kick ----------------------------------------------------------------------------------

void PlayerSpecials::magicKick() {
    PlayerCombat& f = fighter_;
    // Without a record no Ready would ever end the move.
    if (f.MAGICKICK.isEmptySlot()) return f.setState(IDLE);
    f.setState(UNITSTATE::MAGICKICK);
    f.doAttack(f.MAGICKICK, UNITSTATE::MAGICKICK, inputActionNamed(f.MAGICKICK.animTrigger));
}

// The enemy is turned to the player's own direction, so both face the same way. Without a pose
// point it is still disabled, turned and put in the grabbed animation, but stays where it stands.
void PlayerSpecials::holdEnemyForMagicKick() {
    SceneObject* first = fighter_.world().findWithTag(tags::Enemy);
    auto* enemy = first ? first->getComponent<EnemyAI>() : nullptr;
    if (!enemy || enemy->isDead) return;
    enemy->setEnableAI(false);
    if (UnitState* us = fighter_.playerState.get())
        if (SceneObject* pose = us->Pos_For_Enemy_Magic_Kick.get())
            first->transform().setPosition(pose->transform().position());
    enemy->TurnToDir(fighter_.currentDirection);
    PlayerCombat::setEnemyTrigger(*enemy, "Grabed");
}

// The three parts are independent: a missing effect, enemy or camera rig skips just its own part.
void PlayerSpecials::hideMagicKickEffects() {
    if (SceneObject* effect = fighter_.Partical_After_Player_Reached.get()) effect->setActive(false);
    if (SceneObject* first = fighter_.world().findWithTag(tags::Enemy))
        if (auto* enemy = first->getComponent<EnemyAI>(); enemy && !enemy->isDead)
            if (SceneObject* effect = enemy->Partical_For_Magic_Kick.get()) effect->setActive(false);
    if (SceneObject* point = fighter_.PLayer_Magic_Kick_Pos_OBJ.get())
        if (SceneObject* rig = fighter_.Cam.get()) point->setParent(rig);
}

// The empty-slot test guards the attack alone: the effects are hidden either way, and with an
// empty record the state stays as it is, where magicKick would go to IDLE.
Routine PlayerSpecials::magicKickAfterAFrame() {
    co_await realSeconds(0.0);
    hideMagicKickEffects();
    PlayerCombat& f = fighter_;
    if (!f.MAGICKICK.isEmptySlot())
        f.doAttack(f.MAGICKICK, UNITSTATE::MAGICKICK, inputActionNamed(f.MAGICKICK.animTrigger));
}

void PlayerSpecials::endMagicKick() {
    PlayerCombat& f = fighter_;
    if (auto* state = f.getComponent<UnitState>())
        if (Animator* a = state->Player_Animator.get()) a->applyRootMotion = false;
    // Only the canvas the component was linked to: the end of the kick looks no further.
    if (SceneObject* canvas = f.ingame_gui_Script.get())
        if (auto* gui = canvas->getInterface<IIngameGui>()) gui->Make_Ui_Buttons_True();
    // These last two steps depend on nothing above, so the player gets control back and can be hit
    // again even without an animator or a canvas.
    f.releaseJoystick();
    f.Can_Get_Hit = true;
}

void PlayerSpecials::readyEveryEnemy() {
    for (SceneObject* o : fighter_.world().findAllWithTag(tags::Enemy))
        if (auto* enemy = o->getComponent<EnemyActions>()) enemy->Ready();
}

// --- running attacks and the instant power kill ------------------------------------------------------

void PlayerSpecials::runningAttack(DamageObject& record, InputAction input) {
    fighter_.setBool("Run", false);
    fighter_.Check_For_Grab_Make_Idle_ENEMY();
    if (!record.isEmptySlot()) fighter_.doAttack(record, ATTACK, input);
}

// Each early way out comes before commitPowerKill, the one place that spends a stored item. With
// no enemy to home in on, the plain running kick is done on the spot and costs nothing.
void PlayerSpecials::instantPowerKill() {
    PlayerCombat& f = fighter_;
    // A count of 0 opens the shop and leaves the player's state and run untouched; a count of 1 or
    // more goes on.
    if (f.world().system<PrefStore>().getInt(progression::keys::Intant_Power_Kill) < 1) {
        SceneObject* shop = nullptr;
        if (IIngameGui* g = f.gui()) shop = g->storePanel();
        if (shop)
            shop->setActive(true);
        else
            Log::warning("FIGHTERS",
                         "no instant power kill left and the canvas has no item shop panel to open");
        return;
    }
    f.setBool("Run", false);
    f.Check_For_Grab_Make_Idle_ENEMY();
    // Tested before the stock is touched, so nothing is spent on a kick that has no record.
    if (f.RunningKick.isEmptySlot()) return;

    const std::vector<SceneObject*> enemies = f.world().findAllWithTag(tags::Enemy);
    if (enemies.empty()) {
        f.doAttack(f.RunningKick, ATTACK, InputAction::Kick);
        return;
    }
    if (enemies.size() == 1) {
        const auto* enemy = enemies.front()->getComponent<EnemyAI>();
        if (!enemy || !modelVisible(enemy->mesh.get())) return;  // nothing is spent on an unseen enemy
        commitPowerKill(*enemies.front());
        return;
    }
    // Cleared first, so that a target left from an earlier call cannot be taken when no enemy here
    // is alive.
    f.Enemy_Selected = nullptr;
    // There is no break, so the last living enemy in the list wins: with A and B alive and C dead,
    // the target is B.
    for (SceneObject* o : enemies)
        if (const auto* enemy = o->getComponent<EnemyAI>(); enemy && !enemy->isDead) f.Enemy_Selected = o;
    SceneObject* target = f.Enemy_Selected.get();
    if (!target) {
        f.doAttack(f.RunningKick, ATTACK, InputAction::Kick);
        return;
    }
    // The selection above took only objects with an EnemyAI, so the component can be used here
    // without a test.
    if (!modelVisible(target->getComponent<EnemyAI>()->mesh.get())) return;
    commitPowerKill(*target);
}

void PlayerSpecials::turnAround() {
    // The new direction is stored before TurnToDir, which is handed the stored value.
    fighter_.is_DirectionChanged = true;
    fighter_.currentDirection = opposite(fighter_.currentDirection);
    fighter_.TurnToDir(fighter_.currentDirection);
}

// The item is spent here, when the run starts, and not when the kick lands. Callers must have
// checked the stock, the kick record and the target's visibility.
void PlayerSpecials::commitPowerKill(SceneObject& target) {
    PlayerCombat& f = fighter_;
    if (SceneObject* cam = f.MainCamera.get())
        if (auto* move = cam->getComponent<Animator>()) move->setEnabled(true);
    if (SceneObject* items = f.world().findWithTag(tags::store_item_controller))
        f.world().send(*items, messages::consume_power_strike);
    else
        Log::warning(
            "FIGHTERS",
            "no object tagged \"store_item_controller\": the power kill is not taken from the stock");
    // From here until the kick the player is out of the user's hands: joystick stopped, buttons
    // removed, hits off. approachStep itself does not lift any of these.
    if (UIJoystick* stick = f.joystick()) stick->Stop_JoyStick_During_Grab = true;
    if (IIngameGui* g = f.gui()) g->Remove_Ui_Buttons();
    f.Can_Get_Hit = false;
    if (!f.isFacingTarget(target)) turnAround();
    const auto* bridge = target.getComponentInChildren<UnitAnimator>();
    // A null destination does not cancel the move: approachStep then ends the run on its first
    // call and kicks from where the player stands.
    f.Dest_Pos = bridge ? bridge->Pos_For_Running_Kick.get() : nullptr;
    if (!f.Dest_Pos)
        Log::warning(
            "FIGHTERS",
            "\"" + target.path() + "\" has no Pos_For_Running_Kick: the kick starts where the player stands");
    f.IS_Allow_Move = true;
}

// The step is 2 units per call, not scaled by frame time. From 5 units away the player has 3, then
// 1, then 0 left, so the kick starts on the third call; from 2.1 away, 0.1 is left after one call,
// which is under kArrivalDistance and ends the run.
void PlayerSpecials::approachStep() {
    PlayerCombat& f = fighter_;
    // A destination that is gone (its enemy destroyed, or never set) ends the run where it is.
    SceneObject* dest = f.Dest_Pos.get();
    if (dest) {
        const glm::vec3 goal = dest->transform().position();
        const glm::vec3 next = moveTowards(f.transform().position(), goal, kApproachStepPerFrame);
        f.transform().setPosition(next);
        if (glm::distance(next, goal) >= kArrivalDistance) return;
    }
    // Lowered before the attack starts, so the run is over and the kick is started once.
    f.IS_Allow_Move = false;
    // The run may have carried the player past the enemy, so the facing is tested again before the
    // kick.
    if (SceneObject* target = f.Enemy_Selected.get())
        if (!f.isFacingTarget(*target)) turnAround();
    f.Enemy_Selected = nullptr;
    f.doAttack(f.RunningKick, ATTACK, InputAction::Kick);
}

// --- sliding a cornering enemy away ------------------------------------------------------------------

void PlayerSpecials::slideCorneringEnemy() {
    if (fighter_.state() != HIT) return;
    const std::vector<SceneObject*> enemies = fighter_.world().findAllWithTag(tags::Enemy);
    if (enemies.size() <= 1) return;
    for (SceneObject* o : enemies)
        if (const auto* enemy = o->getComponent<EnemyAI>();
            enemy && enemy->currentDirection == fighter_.currentDirection)
            return;
    startWallSlide(true);
}

void PlayerSpecials::startWallSlide(bool onlyAttacking) {
    PlayerCombat& f = fighter_;
    for (SceneObject* o : f.world().findAllWithTag(tags::Enemy)) {
        const auto* enemy = o->getComponent<EnemyAI>();
        // The first enemy in reach is taken, not the nearest. With an attack range of 1.5 and an
        // offset of 0.5, an enemy at distance 2.0 still counts.
        if (enemy && enemy->distance <= enemy->attackRangeDistance + f.offset) {
            f.Enemy_Near_Player = o;
            break;
        }
    }
    SceneObject* near = f.Enemy_Near_Player.get();
    auto* enemy = near ? near->getComponent<EnemyAI>() : nullptr;
    if (!enemy || !enemy->Allow_Cross_Wall_Enemy) return;
    if (onlyAttacking && enemy->enemyState != ATTACK) return;
    // The AI stays off for the whole slide, while wallSlideStep writes the enemy's position;
    // enableSlidEnemy turns it on again.
    enemy->setEnableAI(false);
    enemy->enemyState = WALK;
    PlayerCombat::setEnemyTrigger(*enemy, "Move_Wall");
    if (enemy->currentDirection == f.currentDirection)
        f.Move_Towards_Front = true;
    else
        f.Move_Towards_Back = true;
}

// Does nothing unless a slide is under way, so it can be called every frame. The step is scaled by
// frame time: at speed 6 and a frame of 0.02 seconds the enemy moves 0.12 units.
void PlayerSpecials::wallSlideStep() {
    PlayerCombat& f = fighter_;
    SceneObject* near = f.Enemy_Near_Player.get();
    const auto* enemy = near ? near->getComponent<EnemyAI>() : nullptr;
    if (!enemy || !enemy->Allow_Cross_Wall_Enemy || (!f.Move_Towards_Front && !f.Move_Towards_Back)) return;
    const UnitState* us = f.playerState.get();
    SceneObject* wall = nullptr;
    // If both flags are up, the front point wins.
    if (us) wall = f.Move_Towards_Front ? us->Front_Wall_Pos.get() : us->Back_Wall_Pos.get();
    bool arrived = true;  // without a wall point the enemy is let go where it stands
    if (wall) {
        const glm::vec3 goal = wall->transform().position();
        const glm::vec3 next = moveTowards(near->transform().position(), goal, f.speed * f.clock().frameTime);
        near->transform().setPosition(next);
        arrived = glm::distance(next, goal) < kArrivalDistance;
    }
    if (!arrived) return;
    // Both flags go down before the routine starts, so the next frame returns early and the
    // routine is not started again for this slide.
    f.Move_Towards_Front = false;
    f.Move_Towards_Back = false;
    f.startRoutine("Enable_Ai", enableSlidEnemy());
}

Routine PlayerSpecials::enableSlidEnemy() {
    co_await realSeconds(kEnableAiDelay);
    // Looked up again after the wait, since the enemy may have been destroyed in the meantime.
    if (SceneObject* near = fighter_.Enemy_Near_Player.get())
        if (auto* enemy = near->getComponent<EnemyAI>()) enemy->setEnableAI(true);
    fighter_.Enemy_Near_Player = nullptr;
}

}  // namespace sb::fighters
