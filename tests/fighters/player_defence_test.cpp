/*
 * Checks what an enemy's attack does to the player: blocking, health loss, push-back, knock-down
 * and death. Attacks are handed directly to Hit without an enemy's behaviour in between, and time
 * is then run on to watch the recovery. The attacks come from "Attacker" at x -1.5, so a player
 * facing Right looks at it and is thrown towards larger x. The scene must be loaded before an
 * attack is made, since the attacker is looked up in it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/trace.hpp"

#include "tests/fighters/player_fight_fixture.hpp"

namespace sb::test {
namespace {

using fighters::DamageObject;
using fighters::DIRECTION;
using fighters::UNITSTATE;

class PlayerDefenceTest : public PlayerFightTest {
  protected:
    // An enemy attack thrown from "Attacker", in front of the player (who faces Right).
    DamageObject& attack(int damage = 2) {
        attacks_.push_back(std::make_unique<DamageObject>(damage, world().find("Attacker")));
        attacks_.back()->animTrigger = "EnemyPunch";
        return *attacks_.back();
    }
    // Unlike tap, sends only one half of the press, so the block lasts until the matching call
    // with false.
    void holdDefend(bool held) {
        relay().OnTouchScreenInputEvent(fighters::InputAction::Defend,
                                        held ? fighters::BUTTONSTATE::PRESS : fighters::BUTTONSTATE::RELEASE);
    }

  private:
    // Held through pointers so that the list can grow without moving the records: a reference
    // returned by attack() stays valid after later calls.
    std::vector<std::unique_ptr<DamageObject>> attacks_;
};

TEST_F(PlayerDefenceTest, HoldingDefendBlocksInPlaceAndLettingGoReturnsToIdle) {
    load();
    holdDefend(true);
    frames(1);
    EXPECT_EQ(state(), UNITSTATE::DEFEND);
    EXPECT_TRUE(anim().getBool("Defend"));
    holdDefend(false);
    frames(1);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    EXPECT_FALSE(anim().getBool("Defend"));
    // Written directly, so no running punch is there to end the state; if it changes, the held
    // Defend changed it.
    setState(UNITSTATE::PUNCH);
    holdDefend(true);
    frames(1);
    EXPECT_EQ(state(), UNITSTATE::PUNCH) << "blocking starts only from the defend states";
}

// Damage 3 takes 20 health to 17. The hurt voice must be the only sound, so the block sound is
// ruled out too. The recovery is checked 0.1 + 0.35 = 0.45 after the hit.
TEST_F(PlayerDefenceTest, AnOrdinaryHitHurtsPushesBackAndRecoversThroughReady) {
    load();
    combat().Hit(attack(3));
    EXPECT_EQ(state(), UNITSTATE::HIT);
    EXPECT_EQ(health().CurrentHp, 17);
    EXPECT_TRUE(anim().isTriggerSet("Hit1") || anim().isTriggerSet("Hit2"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"ugh@"});
    runFor(0.1);
    EXPECT_GT(hero().getComponent<PhysicsBody>()->velocity.x, 0.5f)
        << "pushed away from the attacker at smaller x";
    runFor(0.35);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
}

TEST_F(PlayerDefenceTest, WhichHitsCostHealth) {
    struct Case {
        const char* name;
        UNITSTATE state;
        bool canGetHit;
        bool override;
        DIRECTION facing;
        int expectedHp;
    };
    // Each attack costs 2 of 20 health, so 18 means that it landed and 20 that it was turned away.
    // Facing Left puts the player's back to the attacker, which is why the same block fails in the
    // second row.
    const Case cases[] = {
        {"blocked from the front", UNITSTATE::DEFEND, true, false, DIRECTION::Right, 20},
        {"blocking does not cover the back", UNITSTATE::DEFEND, true, false, DIRECTION::Left, 18},
        {"an unblockable attack", UNITSTATE::DEFEND, true, true, DIRECTION::Right, 18},
        {"not while unhittable", UNITSTATE::IDLE, false, false, DIRECTION::Right, 20},
        {"not while knocked down", UNITSTATE::KNOCKDOWN, true, false, DIRECTION::Right, 20},
        {"not while lying", UNITSTATE::KNOCKDOWNGROUNDED, true, false, DIRECTION::Right, 20},
        {"not while standing up", UNITSTATE::STANDUP, true, false, DIRECTION::Right, 20},
        {"not during the grab combo", UNITSTATE::GRABCOMBO, true, false, DIRECTION::Right, 20},
        {"during an attack", UNITSTATE::PUNCH, true, false, DIRECTION::Right, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load();
        setState(c.state);
        combat().Can_Get_Hit = c.canGetHit;
        combat().currentDirection = c.facing;
        DamageObject& d = attack(2);
        d.DefenceOverride = c.override;
        combat().Hit(d);
        EXPECT_EQ(health().CurrentHp, c.expectedHp);
        // Picks out the blocked hit alone. The other rows that keep 20 health are refused because
        // of the player's state or Can_Get_Hit, not by a block.
        if (c.expectedHp == 20 && c.state == UNITSTATE::DEFEND) {
            EXPECT_EQ(state(), UNITSTATE::DEFEND);
            EXPECT_EQ(combat().hitKnockDownCount, 0) << "a block does not count towards a knock-down";
        }
    }
}

TEST_F(PlayerDefenceTest, ASecondHitWithinTheThresholdIsIgnoredCompletely) {
    load();
    combat().Hit(attack(2));
    runFor(0.1);
    combat().Hit(attack(2));
    EXPECT_EQ(health().CurrentHp, 18);
    EXPECT_EQ(combat().hitKnockDownCount, 1);
}

TEST_F(PlayerDefenceTest, AHitCancelsTheAttackInProgressAndItsQueuedStep) {
    load();
    tap(fighters::InputAction::Punch);
    tap(fighters::InputAction::Punch);
    ASSERT_TRUE(combat().continuePunchCombo);
    combat().Hit(attack(1));
    // Past both the 0.3 at which the queued punch would have started and the recovery from the
    // hit. Had the queue survived, attackNum would now be 1.
    runFor(0.6);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    EXPECT_EQ(combat().attackNum, 0) << "the queued punch never started";
}

TEST_F(PlayerDefenceTest, TheThirdQuickHitKnocksDownThenThePlayerStandsUp) {
    load();
    // Two hits, each followed by a full recovery, so the count must outlast the return to IDLE.
    // The third hit reaches the limit, knocks the player down and sets the count back to 0.
    for (int i = 0; i < 2; ++i) {
        combat().Hit(attack(1));
        runFor(0.5);
    }
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    combat().Hit(attack(1));
    EXPECT_EQ(combat().hitKnockDownCount, 0);
    EXPECT_EQ(state(), UNITSTATE::KNOCKDOWN);
    runFor(0.15);
    EXPECT_TRUE(anim().isTriggerSet("KnockDown_Up"));
    EXPECT_GT(hero().transform().position().y, 0.05f) << "launched up";
    EXPECT_EQ(combat().currentDirection, DIRECTION::Right) << "faces the attacker at smaller x";
    EXPECT_GT(hero().transform().position().x, 0.0f) << "thrown away from the attacker";
    // Covers the fall, the landing and the start of standing up. The three triggers can be read
    // together afterwards because the test controller has no transitions to use them up.
    runFor(2.0);
    EXPECT_TRUE(anim().isTriggerSet("KnockDown_Down"));
    EXPECT_TRUE(anim().isTriggerSet("KnockDown_End"));
    EXPECT_TRUE(anim().isTriggerSet("StandUp"));
    runFor(1.0);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    EXPECT_EQ(health().CurrentHp, 17);
}

// One hit is enough here, without the count of three. In the airborne case knockDown is not set on
// the attack, so being off the ground is the sole cause.
TEST_F(PlayerDefenceTest, AKnockDownAttackOrAHitInTheAirKnocksDownAtOnce) {
    for (bool airborne : {false, true}) {
        SCOPED_TRACE(airborne ? "in the air" : "knock-down attack");
        load();
        DamageObject& d = attack(1);
        if (airborne) {
            tap(fighters::InputAction::Jump);
            frames(6);
        } else {
            d.knockDown = true;
        }
        combat().Hit(d);
        EXPECT_EQ(state(), UNITSTATE::KNOCKDOWN);
    }
}

TEST_F(PlayerDefenceTest, AHitThatEmptiesTheHealthIsFollowedByDeathAndOneLostLevel) {
    load();
    // More damage than the 20 health left, so the result must stop at 0 and not become -5.
    combat().Hit(attack(25));
    EXPECT_EQ(health().CurrentHp, 0);
    EXPECT_NE(state(), UNITSTATE::HIT) << "no hit reaction";
    EXPECT_NE(state(), UNITSTATE::KNOCKDOWN);
    EXPECT_TRUE(combat().isDead);
    EXPECT_TRUE(anim().getBool("Death"));
    combat().Hit(attack(25));  // the repeated "Death" is ignored
    tap(fighters::InputAction::Punch);
    EXPECT_FALSE(combat().lastAttack) << "no attacks after death";
    runFor(2.4);
    EXPECT_EQ(lostCalls(), 0);
    // The lost-level call comes between 2.4 and 5.4 after death. Had the second hit started
    // another death, its call would be due at about the same time and the count would be 2.
    runFor(3.0);
    EXPECT_EQ(lostCalls(), 1);
}

TEST_F(PlayerDefenceTest, EveryHitThatLandsIsTraced) {
    load();
    std::vector<std::string> lines;
    // The sink writes into a local vector, so tracing is closed before the test returns. Lines of
    // other kinds are skipped, and each hit is kept as victim and trigger, as in "Hero
    // EnemyPunch".
    Trace::setSink([&](const nlohmann::json& line) {
        if (line["kind"] == "hit")
            lines.push_back(line["object"].get<std::string>() + " " + line["name"].get<std::string>());
    });
    combat().Hit(attack(1));
    runFor(0.1);
    combat().Hit(attack(1));  // ignored: too soon
    Trace::close();
    EXPECT_EQ(lines, std::vector<std::string>{"Hero EnemyPunch"});
}

}  // namespace
}  // namespace sb::test
