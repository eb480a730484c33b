/*
 * Chooses which attack record the player plays next and hands it to the fighter's doAttack. A
 * fresh press goes through startStep, which advances or restarts the combo by timing; a step
 * queued by queueStep waits until ready() plays it through continueCombo or drops it. Both paths
 * share the fighter's attackNum and its three continue flags. Weapon swings and the one-button
 * attack pick at random instead.
 */
#include "game/fighters/player_combos.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/model_visibility.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {
namespace {

using enum UNITSTATE;

constexpr float kFrontEnemyNear = 2.0f;  // the one-button attack's close-up band, in world x
constexpr float kFrontEnemyFar = 2.25f;

}  // namespace

// Returns false without touching CanAttackNext when the list or the drawn slot is empty, so a
// swing that never started cannot block later ones.
bool PlayerCombos::swing(std::vector<DamageObject>& swings, UNITSTATE state) {
    if (swings.empty()) return false;
    DamageObject& record = swings[static_cast<size_t>(Random::range(0, static_cast<int>(swings.size())))];
    if (record.isEmptySlot()) return false;
    fighter_.CanAttackNext = false;
    fighter_.doAttack(record, state, inputActionNamed(record.animTrigger));
    return true;
}

InputAction PlayerCombos::oneButton() {
    checkFrontEnemy();
    fighter_.Disable_Cameras();
    return Random::range(0, 2) == 0 ? InputAction::Punch : InputAction::Kick;
}

// The first visible enemy found closer than 2.25 in world x, facing opposite to the player,
// settles the result, so search order matters. At 2.1 the buttons lock if it is engaging and not
// down; at 1.9 nothing changes.
void PlayerCombos::checkFrontEnemy() {
    const float px = fighter_.transform().position().x;
    for (SceneObject* o : fighter_.world().findAllWithTag(tags::Enemy)) {
        const auto* enemy = o->getComponent<EnemyAI>();
        if (!enemy || !modelVisible(enemy->mesh.get()) ||
            enemy->currentDirection == fighter_.currentDirection)
            continue;
        const float dx = std::abs(o->transform().position().x - px);
        if (dx <= kFrontEnemyNear) return;
        if (dx >= kFrontEnemyFar) continue;
        const UNITSTATE es = enemy->enemyState;
        if (es == KNOCKDOWN || es == KNOCKDOWNGROUNDED || es == STANDUP ||
            enemy->enemyTactic != ENEMYTACTIC::ENGAGE)
            return;
        fighter_.setButtonsTouchable(false);
        return;
    }
}

void PlayerCombos::startStep(std::vector<DamageObject>& combo, bool continueFlag, UNITSTATE state,
                             InputAction input) {
    const int32_t last = static_cast<int32_t>(combo.size()) - 1;
    int32_t& attackNum = fighter_.attackNum;
    DamageObject* previous = fighter_.lastAttack.get();
    // With a duration of 0.5 and a reset time of 0.5, an attack made at 10.0 lets a press before
    // 11.0 advance. A late press, a queued step or a finished combo restarts at step 0.
    if (previous &&
        fighter_.now() < fighter_.lastAttackTime + previous->duration + previous->comboResetTime &&
        !continueFlag && attackNum < last)
        attackNum += 1;
    else
        attackNum = 0;
    // An empty combo has last = -1, so step 0 is rejected here before indexing.
    if (attackNum < 0 || attackNum > last) return;
    DamageObject& record = combo[static_cast<size_t>(attackNum)];
    if (!record.isEmptySlot()) fighter_.doAttack(record, state, input);
}

void PlayerCombos::queueStep(bool& flag) {
    // Clear first: flag may refer to one of these three.
    fighter_.continuePunchCombo = fighter_.continueKickCombo = fighter_.continueGRABCOMBO = false;
    flag = true;
}

void PlayerCombos::continueCombo(std::vector<DamageObject>& combo, UNITSTATE state, InputAction input) {
    PlayerCombat& f = fighter_;
    // Wraps after the last step: with three records, 2 leads to 0.
    const int32_t next = f.attackNum < static_cast<int32_t>(combo.size()) - 1 ? f.attackNum + 1 : 0;
    f.continuePunchCombo = f.continueKickCombo = f.continueGRABCOMBO = false;
    f.attackNum = next;
    if (next < static_cast<int32_t>(combo.size()) && !combo[static_cast<size_t>(next)].isEmptySlot())
        f.doAttack(combo[static_cast<size_t>(next)], state, input);
    else
        f.setState(IDLE);  // an empty slot ends the combo as an unqueued Ready would
}

void PlayerCombos::ready() {
    PlayerCombat& f = fighter_;
    if (f.comboContinueOnHit && !f.targetHit) {
        f.continuePunchCombo = f.continueKickCombo = f.continueGRABCOMBO = false;
        // Zeroing the time normally closes startStep's window, so the next press begins a new
        // combo after a miss.
        f.lastAttackTime = 0.0f;
    }
    if (f.continuePunchCombo)
        continueCombo(f.PunchCombo, PUNCH, InputAction::Punch);
    else if (f.continueKickCombo)
        continueCombo(f.KickCombo, KICK, InputAction::Kick);
    else if (f.continueGRABCOMBO)
        continueCombo(f.GRABCOMBO, UNITSTATE::GRABCOMBO, InputAction::GRABCOMBO);
    else
        f.setState(IDLE);
}

}  // namespace sb::fighters
