/*
 * Plays by a fixed priority: menus first, then a look at the screen, then a fight step that takes
 * the first branch that applies and returns. Manoeuvres lasting several frames (defending, jumping
 * or stepping back, turning, a grab's chain) are counters checked before new moves are chosen, so
 * a running one holds back the choices below it. Touches are only queued along the way; the one
 * delivery at the end of each frame sends them and also schedules the lifting of taps, so no path
 * may skip it.
 */
#include "app/bots/brawler_bot.hpp"

#include <cmath>

#include "engine/core/trace.hpp"

#include "app/bots/hud_names.hpp"
#include "app/bots/idle_bot.hpp"

namespace sb::bots {
namespace {
// One finger per thumb: the left steers, the right presses, a third holds defend.
constexpr int kJoystickFinger = 1;
constexpr int kButtonFinger = 2;
constexpr int kDefendFinger = 3;
}  // namespace

BrawlerBot::BrawlerBot(World& world, uint64_t seed, BrawlerTuning tuning)
    : hands_(world), tuning_(tuning), random_(seed) {}

// Only a change is recorded, so the trace gets one entry per new decision rather than one per
// frame. The stored text is also read back in fight() to tell a step back from a jump.
void BrawlerBot::decide(std::string_view decision) {
    if (decision == decision_) return;
    decision_ = decision;
    if (Trace::on()) Trace::write("bot", name(), decision, sight_.health);
}

void BrawlerBot::walk(float side, std::string_view why) {
    hands_.steer(hud::kJoystick, glm::vec2(side, 0.0f), tuning_.joystickReach, kJoystickFinger);
    // This is the bot's own belief, taken from its last push and not read from the fighter;
    // standing still leaves it unchanged.
    facing_ = side;
    decide(why);
}

void BrawlerBot::stand() {
    hands_.steer(hud::kJoystick, glm::vec2(0.0f), tuning_.joystickReach, kJoystickFinger);
}

void BrawlerBot::stopDefending() {
    hands_.lift(kDefendFinger);
    defendLeft_ = 0;
}

const SeenEnemy* BrawlerBot::chooseTarget() const {
    const bool givingUp = frame_ < givenUpUntil_;
    for (const SeenEnemy& e : sight_.enemies) {  // nearest first
        const float side = e.across >= 0.0f ? 1.0f : -1.0f;
        // An enemy on the given-up side is still taken once it is within reach, since no walking
        // is needed. If every enemy is passed over, the nearest one is used after all.
        if (!givingUp || side != givenUpSide_ || std::abs(e.across) <= tuning_.reach) return &e;
    }
    return sight_.nearest();
}

void BrawlerBot::approach(const SeenEnemy& target, float side) {
    const float distance = std::abs(target.across);
    // Progress has to exceed 0.3 units to restart the clock: from a closest 5.0, only a distance
    // under 4.7 counts. With 120 stuck frames, the side is given up on the 121st frame without
    // such progress.
    if (approachSide_ != side || distance < closestSoFar_ - 0.3f) {
        approachSide_ = side;
        closestSoFar_ = distance;
        closerAtFrame_ = frame_;
    } else if (frame_ - closerAtFrame_ > static_cast<uint64_t>(tuning_.stuckFrames)) {
        givenUpSide_ = side;
        givenUpUntil_ = frame_ + static_cast<uint64_t>(tuning_.giveUpFrames);
        // Zero matches neither side, so the next approach starts with a fresh distance and clock.
        approachSide_ = 0.0f;
        decide("give_up_side");
        return;
    }
    walk(side, side > 0.0f ? "walk_right" : "walk_left");
}

void BrawlerBot::act(World& world) {
    ++frame_;
    // Counting down before any decision makes a cooldown of 12 set in one frame run out exactly 12
    // frames later. Menu frames count as well.
    for (int* countdown : {&attackCooldown_, &itemCooldown_, &powerKillCooldown_, &grabCooldown_})
        if (*countdown > 0) --*countdown;
    if (handleMenus(world, hands_, frame_, restartFromResults_, name())) {
        stopDefending();
        decide("menu");
    } else {
        // With a setting of 6 this falls on frames 1, 7, 13 and so on. The setting must be at
        // least 2, or a remainder of 1 never occurs.
        if (frame_ % static_cast<uint64_t>(tuning_.glanceFrames) == 1) glanceAtButtons(hands_, sight_);
        look(world, hands_, sight_);
        if (sight_.playerSeen) fight();
    }
    hands_.deliver();
}

void BrawlerBot::fight() {
    // The left thumb rests on the joystick before the right one presses anything.
    if (!hands_.isDown(kJoystickFinger)) {
        stand();
        // Standing puts the thumb down only if the joystick is shown, so the finger is checked
        // again to name the outcome.
        decide(hands_.isDown(kJoystickFinger) ? "thumb_on_joystick" : "wait_for_joystick");
        return;
    }
    if (defendLeft_ > 0) {
        if (--defendLeft_ == 0) stopDefending();
        return;
    }
    if (jumpLeft_ > 0) {
        --jumpLeft_;
        // Jumping away and stepping back share one counter and side; the earlier decision is kept
        // so the trace names the right one.
        walk(jumpSide_, decision_ == "step_back" ? "step_back" : "jump_away");
        return;
    }
    if (turnLeft_ > 0) {
        --turnLeft_;
        walk(turnSide_, "turn");
        return;
    }
    if (useItemOrSpecial()) return;
    const SeenEnemy* target = chooseTarget();
    if (!target) {
        approachSide_ = 0.0f;
        walk(1.0f, "walk_on");
        return;
    }
    const float side = target->across >= 0.0f ? 1.0f : -1.0f;

    bool threatened = false;
    for (const SeenEnemy& e : sight_.enemies)
        if (e.distance() <= tuning_.dangerDistance && e.attacking()) threatened = true;
    if (threatened && sight_.health < tuning_.defendBelowHealth) {
        stand();
        // If the defend button is not shown the hold fails, and the choices below still get their
        // turn.
        if (hands_.hold(hud::kDefend, kDefendFinger)) {
            defendLeft_ = tuning_.defendFrames;
            decide("defend");
            return;
        }
    }
    // The random number is drawn last, only when hurt and crowded, so the order of these tests
    // affects how a seed plays out.
    if (sight_.health < tuning_.jumpBelowHealth &&
        sight_.enemiesWithin(tuning_.dangerDistance) >= tuning_.crowdForJump &&
        random_() % static_cast<uint64_t>(tuning_.jumpChancePerFrame) == 0) {
        jumpSide_ = -side;
        jumpLeft_ = tuning_.jumpAwayFrames;
        walk(jumpSide_, "jump_away");
        hands_.tap(hud::kJump, kButtonFinger);
        return;
    }
    // Only the distance across is tested. An enemy far off in depth passes as within reach, and
    // the count of missed blows below deals with it.
    if (std::abs(target->across) > tuning_.reach) {
        approach(*target, side);
        return;
    }
    approachSide_ = 0.0f;
    if (facing_ != side) {
        // A short push towards the enemy turns the fighter round before it strikes (the fighter
        // turns on the second report of a push).
        turnSide_ = side;
        // This frame's push is the first, so a setting of 3 leaves 2 for the following frames.
        turnLeft_ = tuning_.turnFrames - 1;
        walk(side, "turn");
        return;
    }
    stand();
    if (attackCooldown_ > 0) return;
    if (grab(*target)) return;
    // Blows that go on missing (an enemy out of reach in depth, say) call for a step back: the
    // enemy follows and lines up again.
    if (target->reeling())
        missedBlows_ = 0;
    else if (++missedBlows_ > tuning_.missesBeforeStepBack) {
        missedBlows_ = 0;
        jumpSide_ = -side;
        jumpLeft_ = tuning_.stepBackFrames;
        walk(jumpSide_, "step_back");
        return;
    }
    // With a length of 3, steps 0 to 2 punch, 3 to 5 kick, and 6 punches again. A step counts only
    // when its tap was queued.
    const bool punch = (comboStep_ / tuning_.comboLength) % 2 == 0;
    if (hands_.tap(punch ? hud::kPunch : hud::kKick, kButtonFinger)) {
        ++comboStep_;
        attackCooldown_ = tuning_.framesBetweenAttacks;
        decide(punch ? "punch" : "kick");
    }
}

bool BrawlerBot::useItemOrSpecial() {
    if (sight_.health < tuning_.medicBelowHealth && sight_.medicKits > 0 && itemCooldown_ == 0 &&
        hands_.tap(hud::kMedicKit, kButtonFinger)) {
        itemCooldown_ = tuning_.framesBetweenItems;
        sight_.medicKits = -1;  // until the next glance shows the new count
        decide("medic_kit");
        return true;
    }
    // Placed between the two items on purpose in effect: a medic kit can interrupt a grab's chain,
    // while the power kill waits until it ends.
    if (carryGrabOn()) return true;
    if (sight_.powerKills > 0 && powerKillCooldown_ == 0 && itemCooldown_ == 0 &&
        sight_.enemiesWithin(tuning_.powerKillDistance) >= tuning_.powerKillCrowd &&
        hands_.tap(hud::kPowerKill, kButtonFinger)) {
        powerKillCooldown_ = tuning_.framesAfterPowerKill;
        itemCooldown_ = tuning_.framesBetweenItems;
        sight_.powerKills = -1;
        decide("power_kill");
        return true;
    }
    return false;
}

bool BrawlerBot::grab(const SeenEnemy& target) {
    // The count includes the target itself, so a lone enemy gives 1, not 0.
    if (grabCooldown_ > 0 || sight_.grabButton.empty() || target.reeling() ||
        sight_.enemiesWithin(tuning_.grabAloneDistance) != 1)
        return false;
    if (!hands_.tap(sight_.grabButton, kButtonFinger)) return false;
    grabCooldown_ = tuning_.framesBetweenGrabs;
    grabComboLeft_ = tuning_.grabComboPresses;
    grabComboWait_ = tuning_.framesToHold;
    attackCooldown_ = tuning_.framesBetweenAttacks;
    decide("grab");
    return true;
}

bool BrawlerBot::carryGrabOn() {
    if (grabComboLeft_ == 0) return false;
    if (grabComboWait_ > 0) {
        --grabComboWait_;
        stand();
        return true;
    }
    // The grab took no hold, or the chain ended early (it may go on from the step the last combo
    // reached): back to the usual blows.
    if (sight_.grabComboButton.empty()) {
        grabComboLeft_ = 0;
        return false;
    }
    stand();
    // A failed tap leaves the counters alone, so the same press is tried again next frame.
    if (hands_.tap(sight_.grabComboButton, kButtonFinger)) {
        --grabComboLeft_;
        grabComboWait_ = tuning_.framesBetweenGrabComboPresses;
        decide("grab_combo");
    }
    return true;
}

}  // namespace sb::bots
