/*
 * Thins out a crowd on one side of the player. Check_For_Move gathers the tagged enemies, tests
 * the first two and, when they qualify, switches off the first one's AI and raises one of two
 * flags. Move has to be called repeatedly: while a flag is up, each call takes the enemy one
 * frame's step towards the matching wall point, which it reads from the player's UnitState. On
 * arrival the flag drops and a delayed routine turns the AI on again.
 */
#include "game/level/make_enemy_move_other_side.hpp"

#include <glm/glm.hpp>

#include "engine/anim/animator.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/fighter_types.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/player_movement.hpp"
#include "game/fighters/unit_state.hpp"
#include "game/level/distance_between.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

namespace {

// PlayerMovement's direction wins unless it is the zero value; then PlayerCombat's is used, and
// Right when neither gives one.
fighters::DIRECTION facingOf(const SceneObject& player) {
    if (auto* movement = player.getComponent<fighters::PlayerMovement>();
        movement && movement->getCurrentDirection() != fighters::DIRECTION{0})
        return movement->getCurrentDirection();
    if (auto* combat = player.getComponent<fighters::PlayerCombat>()) return combat->currentDirection;
    return fighters::DIRECTION::Right;
}

}  // namespace

void MakeEnemy_MoveOther_Side::describe(TypeBuilder<MakeEnemy_MoveOther_Side>& t) {
    t.field("Move_Towards_Front", &MakeEnemy_MoveOther_Side::Move_Towards_Front)
        .field("Move_Towards_Back", &MakeEnemy_MoveOther_Side::Move_Towards_Back)
        .field("speed", &MakeEnemy_MoveOther_Side::speed)
        .field("offset", &MakeEnemy_MoveOther_Side::offset)
        .field("Enemies_On_Scrren", &MakeEnemy_MoveOther_Side::Enemies_On_Scrren)
        .field("Player", &MakeEnemy_MoveOther_Side::Player)
        .op("Check_For_Move", &MakeEnemy_MoveOther_Side::Check_For_Move)
        .op("Move", &MakeEnemy_MoveOther_Side::Move);
}

void MakeEnemy_MoveOther_Side::onFirstFrame() {
    Player = &object();
}

void MakeEnemy_MoveOther_Side::Check_For_Move() {
    Enemies_On_Scrren.clear();
    for (SceneObject* o : world().findAllWithTag(tags::Enemy)) Enemies_On_Scrren.emplace_back(o);
    if (Enemies_On_Scrren.size() < 2 || !Player) return;
    SceneObject* first = Enemies_On_Scrren[0].get();
    SceneObject* second = Enemies_On_Scrren[1].get();
    auto* firstActions = first->getComponent<fighters::EnemyActions>();
    auto* secondActions = second->getComponent<fighters::EnemyActions>();
    if (!firstActions || !secondActions) return;
    // Each enemy is measured against its own attack range, so the two may stand at different
    // distances and still both count as close.
    const bool bothClose = distanceBetween(*first, *Player) <= firstActions->attackRangeDistance &&
                           distanceBetween(*second, *Player) <= secondActions->attackRangeDistance;
    if (!bothClose || firstActions->currentDirection != secondActions->currentDirection) return;

    if (auto* ai = first->getComponent<fighters::EnemyAI>()) ai->enableAI = false;
    firstActions->enemyState = fighters::UNITSTATE::WALK;
    if (auto* animator = first->getComponentInChildren<Animator>(true)) animator->setTrigger("Move_Wall");
    // Enemies that face the player from behind share his direction, so the first one goes to the
    // front wall point; when they face him head-on it goes to the back one.
    if (facingOf(*Player) == firstActions->currentDirection)
        Move_Towards_Front = true;
    else
        Move_Towards_Back = true;
}

void MakeEnemy_MoveOther_Side::Move() {
    if (!Player) return;
    auto* state = Player->getComponent<fighters::UnitState>();
    if (!state) return;
    if (Move_Towards_Front) moveFirstEnemyTo(state->Front_Wall_Pos, Move_Towards_Front);
    if (Move_Towards_Back) moveFirstEnemyTo(state->Back_Wall_Pos, Move_Towards_Back);
}

void MakeEnemy_MoveOther_Side::moveFirstEnemyTo(const Ref<SceneObject>& wallPoint, bool& flag) {
    if (Enemies_On_Scrren.empty() || !Enemies_On_Scrren[0] || !wallPoint) {
        flag = false;  // the enemy or the wall point is gone: nothing left to push
        return;
    }
    SceneObject& enemy = *Enemies_On_Scrren[0];
    const glm::vec3 from = enemy.transform().position();
    const glm::vec3 to = wallPoint->transform().position();
    const float step = speed * clock().frameTime;
    const float distance = glm::distance(from, to);
    // A step that would overshoot lands exactly on the target, and this branch also keeps a
    // distance of zero out of the division. With speed 0.2 and a 0.05 s frame the step is 0.01
    // units.
    enemy.transform().setPosition(distance <= step ? to : from + (to - from) / distance * step);
    if (glm::distance(enemy.transform().position(), to) < kArrivedDistance) {
        // The flag refers to the member that Move tests, so clearing it ends the walk and the
        // wake-up is started once per arrival.
        flag = false;
        startRoutine(wakeAfterDelay(Enemies_On_Scrren[0]));
    }
}

// The reference is taken by value because the list it came from may be rebuilt during the wait.
Routine MakeEnemy_MoveOther_Side::wakeAfterDelay(Ref<SceneObject> enemy) {
    co_await realSeconds(kWakeDelaySeconds);
    if (!enemy) co_return;
    if (auto* ai = enemy->getComponent<fighters::EnemyAI>()) ai->enableAI = true;
}

}  // namespace sb::level
