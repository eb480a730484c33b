/*
 * Drives the player's attacks through the input relay and checks the resulting state, combo step,
 * animation trigger and hits on a practice target. A tap starts or queues a move at once, hitFrame
 * stands in for the animation event that tests for contact, and running time on lets the move end.
 * That order matters: a combo step whose hit frame found nobody does not lead to the next. Where a
 * state is written directly with setState, no attack stands behind it, so nothing is due to end
 * it.
 */
#include "game/fighters/player_combat.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/image.hpp"

#include "tests/fighters/player_fight_fixture.hpp"

namespace sb::test {
namespace {

using fighters::UNITSTATE;

class PlayerCombatTest : public PlayerFightTest {};

// The test clip carries no events, so the contact test happens only when hitFrame sends it.
// Running 0.35 passes Punch1's duration of 0.3, after which the state must have gone back to IDLE.
TEST_F(PlayerCombatTest, APunchStartsTheComboAndItsHitFrameReachesTheTargetInFront) {
    load();
    tap(fighters::InputAction::Punch);
    EXPECT_EQ(state(), UNITSTATE::PUNCH);
    EXPECT_EQ(combat().attackNum, 0);
    EXPECT_TRUE(anim().isTriggerSet("Punch1"));
    const fighters::DamageObject* started = combat().lastAttack.get();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->inflictor.get(), &hero()) << "the attacker is written into the record";

    hitFrame();
    EXPECT_EQ(targetHits(), std::vector<std::string>{"Punch1"});
    EXPECT_TRUE(combat().targetHit);
    runFor(0.35);
    EXPECT_EQ(state(), UNITSTATE::IDLE) << "Ready falls due after the attack's duration";
}

// Four rounds against a chain of three punches. Round 0 starts step 0 and queues step 1, round 1
// finds step 1 running and queues step 2, and round 2 finds step 2 with nothing left to queue. The
// player is idle again by round 3, whose punch is step 0, giving 0, 1, 2, 0.
TEST_F(PlayerCombatTest, PressesDuringAStepQueueOneStepThatStartsWhenReadyFallsDueAndTheComboWraps) {
    load();
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i) {
        // Taps only in rounds 0 and 3. In rounds 1 and 2 the queued step already began during the
        // previous runFor, and a tap here would use up the queue press made below.
        if (state() == UNITSTATE::IDLE) tap(fighters::InputAction::Punch);
        hitFrame();
        steps.push_back(combat().attackNum);
        tap(fighters::InputAction::Punch);
        EXPECT_TRUE(combat().continuePunchCombo || combat().attackNum == 2);
        tap(fighters::InputAction::Punch);  // a second press before Ready changes nothing
        // Just past the 0.3 duration: long enough for the queued step to start, too short for that
        // step to end as well.
        runFor(0.31);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 0}))
        << "the last step queues nothing; the next press after it starts again at the first";
    EXPECT_EQ(targetHits().size(), 4u);
}

TEST_F(PlayerCombatTest, WithComboContinueOnHitASwingIntoNothingDropsTheQueuedStep) {
    load();
    // The window is 0.3 + 0.4 = 0.7 long, so 1.0 of extra time makes sure that one counted from 0
    // is over before the last tap. Otherwise that tap could continue the chain and give step 1.
    runFor(1.0);  // the closed window is measured from game time 0
    // With the only target in reach switched off, the hit frame finds nothing and the swing counts
    // as a miss.
    world().find("Target")->setActive(false);
    tap(fighters::InputAction::Punch);
    tap(fighters::InputAction::Punch);
    EXPECT_TRUE(combat().continuePunchCombo);
    hitFrame();
    EXPECT_FALSE(combat().targetHit);
    runFor(0.31);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    EXPECT_FALSE(combat().continuePunchCombo);
    tap(fighters::InputAction::Punch);
    EXPECT_EQ(combat().attackNum, 0) << "the window was closed by the miss";
}

TEST_F(PlayerCombatTest, APressInsideTheWindowContinuesTheChainAndOneAfterItRestarts) {
    struct Case {
        double waitAfterReady;
        fighters::InputAction second;
        int expectedStep;
    };
    // The window is duration 0.3 + comboResetTime 0.4 after the first press; Ready comes at 0.3.
    using fighters::InputAction;
    // 0.31 has already run before the wait, so the second press comes about 0.41 after the first
    // in the first two cases, inside 0.7, and about 0.91 after it in the last, outside. The Kick
    // case also expects step 1, because the step count carries over from punches to kicks.
    const Case cases[] = {
        {0.1, InputAction::Punch, 1}, {0.1, InputAction::Kick, 1}, {0.6, InputAction::Punch, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.second)) + " after " + std::to_string(c.waitAfterReady));
        TearDown();
        load();
        tap(fighters::InputAction::Punch);
        hitFrame();
        runFor(0.31);
        ASSERT_EQ(state(), UNITSTATE::IDLE);
        runFor(c.waitAfterReady);
        tap(c.second);
        EXPECT_EQ(combat().attackNum, c.expectedStep);
    }
}

// A record with no animation trigger must not start a move, whether it is reached from the queue
// or by a direct press. The queued cases empty step 1 and leave step 0 intact, so the first press
// works and the second leads into the empty record.
TEST_F(PlayerCombatTest, AMoveWhoseRecordIsEmptyLeavesThePlayerIdleAndFreeToFightOn) {
    using fighters::DamageObject;
    using fighters::PlayerCombat;
    using A = fighters::InputAction;
    struct Case {
        const char* name;
        // Returns a reference into the live component, so clearing the trigger changes the record
        // the player will use. Call it only after GRABCOMBO has been resized, since resizing can
        // move its elements.
        DamageObject& (*emptied)(PlayerCombat&);  // the record scene data left empty
        std::vector<A> presses;                   // each followed by its hit frame
    };
    const Case cases[] = {
        {"queued punch",
         [](PlayerCombat& c) -> DamageObject& { return c.PunchCombo[1]; },
         {A::Punch, A::Punch}},
        {"queued kick", [](PlayerCombat& c) -> DamageObject& { return c.KickCombo[1]; }, {A::Kick, A::Kick}},
        {"queued grab-combo hit",
         [](PlayerCombat& c) -> DamageObject& { return c.GRABCOMBO[1]; },
         {A::GRABCOMBO, A::GRABCOMBO}},
        {"magic kick", [](PlayerCombat& c) -> DamageObject& { return c.MAGICKICK; }, {A::MAGICKICK}},
        {"opening grab", [](PlayerCombat& c) -> DamageObject& { return c.grabCombo; }, {A::GrabCombo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load();
        // A two-step grab-combo chain that plays the first punch's animation.
        combat().GRABCOMBO.resize(2);
        // The street's scene data gives no grab-combo steps, so the new ones need a trigger, a
        // duration and a hit volume before they can act as a working chain.
        for (DamageObject& step : combat().GRABCOMBO) {
            step.animTrigger = "Punch1";
            step.duration = 0.3f;
            step.CollSize = step.collDistance = step.collHeight = 1.0f;
        }
        c.emptied(combat()).animTrigger.clear();
        for (A press : c.presses) {
            tap(press);
            hitFrame();
        }
        // Longer than the 0.3 and 0.4 durations of the steps used here, so a move that did start
        // has had time to end.
        runFor(1.0);
        EXPECT_EQ(state(), UNITSTATE::IDLE) << "nothing started, so nothing is left to end the move";
        tap(A::Punch);
        EXPECT_EQ(state(), UNITSTATE::PUNCH) << "the player fights on";
    }
}

// Two routes lead to the same records: an ordinary Punch or Kick while the state is RUN, and the
// dedicated run buttons, which work from IDLE too.
TEST_F(PlayerCombatTest, RunningAttacksAndTheirButtonsStartTheSingleRecords) {
    struct Case {
        fighters::InputAction action;
        bool running;
        const char* trigger;
    };
    using fighters::InputAction;
    const Case cases[] = {{InputAction::Punch, true, "RunningPunch"},
                          {InputAction::Kick, true, "RunningKick"},
                          {InputAction::runpunch, false, "RunningPunch"},
                          {InputAction::runKick1, false, "RunningKick"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.action)));
        load();
        if (c.running) setState(UNITSTATE::RUN);
        // Set in the cases that are not running as well, so the check below proves that the attack
        // itself clears the flag.
        anim().setBool("Run", true);
        tap(c.action);
        EXPECT_EQ(state(), UNITSTATE::ATTACK);
        EXPECT_TRUE(anim().isTriggerSet(c.trigger));
        EXPECT_FALSE(anim().getBool("Run"));
        ASSERT_TRUE(combat().lastAttack);
        EXPECT_EQ(lastTrigger(), c.trigger);
    }
}

// No hitFrame is sent here: the jump kick looks for targets by itself while it lasts. It may touch
// the same target on many frames, so the count must still be one both in the air and after
// landing.
TEST_F(PlayerCombatTest, PunchOrKickInTheAirIsAJumpKickThatHitsEachTargetOncePerJump) {
    load();
    hero().transform().setPosition({0.0f, 0.0f, 0.0f});
    tap(fighters::InputAction::Jump);
    frames(6);
    ASSERT_FALSE(combat().isGrounded);
    tap(fighters::InputAction::Punch);
    EXPECT_EQ(state(), UNITSTATE::JUMPKICK);
    EXPECT_TRUE(anim().getBool("JumpKickActive"));
    tap(fighters::InputAction::Kick);
    EXPECT_EQ(lastTrigger(), "JumpKick") << "no attack starts during a jump kick";
    runFor(0.4);
    EXPECT_EQ(targetHits(), std::vector<std::string>{"JumpKick"}) << "one hit per target and jump";
    runFor(1.5);
    EXPECT_NE(state(), UNITSTATE::JUMPKICK) << "landing ends the jump kick";
    EXPECT_EQ(targetHits().size(), 1u);
}

TEST_F(PlayerCombatTest, AJumpKickFromAFallWithoutAJumpEndsOnTheGround) {
    load();
    // Off the ground without a jump (a bump, a step): a blow in the air is a jump kick, and touching
    // the ground ends it as a jump's landing would.
    hero().transform().setPosition({0.0f, 0.6f, 0.0f});
    // Enough for the ground check to notice the gap, and too short for the fall from 0.6 to be
    // over.
    frames(2);
    ASSERT_FALSE(combat().isGrounded);
    tap(fighters::InputAction::Punch);
    ASSERT_EQ(state(), UNITSTATE::JUMPKICK);
    runFor(1.5);
    EXPECT_TRUE(combat().isGrounded);
    EXPECT_NE(state(), UNITSTATE::JUMPKICK);
    tap(fighters::InputAction::Punch);
    EXPECT_EQ(state(), UNITSTATE::PUNCH) << "the fighter takes blows again";
}

// The player faces decreasing x, so -1.2 is in front of him and 1.2 behind. Each later row changes
// one thing from the first (posture, side or distance), and each change alone turns the ground
// punch back into a normal one.
TEST_F(PlayerCombatTest, APunchAtALyingEnemyInFrontIsAGroundPunch) {
    struct Case {
        const char* name;
        float enemyX;
        UNITSTATE enemyState;
        UNITSTATE expected;
    };
    const Case cases[] = {
        {"lying in front", -1.2f, UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::GROUNDPUNCH},
        {"standing in front", -1.2f, UNITSTATE::IDLE, UNITSTATE::PUNCH},
        {"lying behind", 1.2f, UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::PUNCH},
        {"lying out of reach", -2.0f, UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::PUNCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load();
        world().find("Target")->setActive(false);
        fighters::EnemyAI& enemy = enemyAt(c.enemyX);
        fighters::EnemyManager::getActiveEnemies();
        // Written after enemyAt has run its frame. No further frame runs before the checks, so the
        // enemy's own update cannot replace this state.
        enemy.enemyState = c.enemyState;
        EXPECT_EQ(combat().NearbyEnemyDown(), c.expected == UNITSTATE::GROUNDPUNCH);
        tap(fighters::InputAction::Punch);
        EXPECT_EQ(state(), c.expected);
    }
}

// With equal chances 200 presses give about 100 of each, with a standard deviation of about 7. The
// limit of 60 lies more than five deviations below that, so a chance failure is very unlikely,
// while a clear bias still shows.
TEST_F(PlayerCombatTest, TheOneButtonAttackIsAPunchOrAKickWithEqualChance) {
    load();
    int punches = 0;
    int kicks = 0;
    for (int i = 0; i < 200; ++i) {
        // No time passes between presses, so without this reset a press would land in the middle
        // of the previous attack. Clearing lastAttack as well makes each press a fresh start.
        setState(UNITSTATE::IDLE);
        combat().lastAttack = {};
        tap(fighters::InputAction::AllinOne);
        if (state() == UNITSTATE::PUNCH) ++punches;
        if (state() == UNITSTATE::KICK) ++kicks;
    }
    EXPECT_EQ(punches + kicks, 200);
    EXPECT_GT(punches, 60);
    EXPECT_GT(kicks, 60);
}

TEST_F(PlayerCombatTest, TheOneButtonAttackFreezesTheActionButtonsForAnEngagedEnemyJustOutOfReach) {
    struct Case {
        const char* name;
        float enemyX;
        UNITSTATE enemyState;
        bool buttonsFrozen;
    };
    // Only the distance of 2.1 falls in the band that freezes the buttons; 1.5 is too near and 3
    // too far. The second row keeps that distance and shows that a knocked-down enemy does not
    // count.
    const Case cases[] = {
        {"engaged at 2.1", -2.1f, UNITSTATE::IDLE, true},
        {"knocked down at 2.1", -2.1f, UNITSTATE::KNOCKDOWN, false},
        {"close at 1.5", -1.5f, UNITSTATE::IDLE, false},
        {"far at 3", -3.0f, UNITSTATE::IDLE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load();
        world().find("Target")->setActive(false);
        SceneObject& hitButton = world().createObject("HitButton");
        auto* image = hitButton.addComponent<Image>();
        // The street has no button of its own, so one is wired in by hand. Frozen means that its
        // image no longer takes touches, which raycastTarget shows.
        combat().Button_HIT = &hitButton;
        fighters::EnemyAI& enemy = enemyAt(c.enemyX);
        enemy.currentDirection = fighters::DIRECTION::Left;  // facing the player
        enemy.enemyState = c.enemyState;
        enemy.enemyTactic = fighters::ENEMYTACTIC::ENGAGE;
        // Called directly, so the result depends on the enemy's place and state and not on the
        // random choice of punch or kick.
        combat().Give_Dist_From_Front_Enemy();
        EXPECT_EQ(image->raycastTarget, !c.buttonsFrozen);
    }
}

TEST_F(PlayerCombatTest, SwordSwingsWaitForTheAnimationToAllowTheNextWhileBatSwingsDoNot) {
    load();
    tap(fighters::InputAction::AllinOne_Sword);
    EXPECT_EQ(state(), UNITSTATE::SwordAttacks);
    EXPECT_FALSE(combat().CanAttackNext);
    // Emptied so that a swing that starts would show up as a new record; the state alone is
    // already SwordAttacks and could not tell.
    combat().lastAttack = {};
    tap(fighters::InputAction::AllinOne_Sword);
    EXPECT_FALSE(combat().lastAttack) << "refused until Allow_Attack";
    // Sent to the model child, the way hitFrame sends its event, because the animation decides
    // when the next swing may begin.
    world().send(model(), "Allow_Attack");
    tap(fighters::InputAction::AllinOne_Sword);
    EXPECT_TRUE(combat().lastAttack);

    setState(UNITSTATE::IDLE);
    tap(fighters::InputAction::AllinOne_BaseBallBat);
    EXPECT_EQ(state(), UNITSTATE::BaseBallBatAttack);
    // Put back by hand, with no Allow_Attack sent, so BaseBallBatAttack can only return through a
    // new swing.
    setState(UNITSTATE::IDLE);
    tap(fighters::InputAction::AllinOne_BaseBallBat);
    EXPECT_EQ(state(), UNITSTATE::BaseBallBatAttack) << "bat swings are not gated";
}

// No frame runs inside the loop, so a state set by hand cannot end by itself, not even JUMPKICK on
// the ground. lastAttack is still empty after the last state, which shows that none of the presses
// started an attack.
TEST_F(PlayerCombatTest, AttacksAreRefusedOutsideTheAttackStates) {
    load();
    for (UNITSTATE s : {UNITSTATE::KNOCKDOWN, UNITSTATE::HIT, UNITSTATE::JUMPKICK, UNITSTATE::STANDUP}) {
        setState(s);
        tap(fighters::InputAction::Punch);
        tap(fighters::InputAction::Kick);
        EXPECT_EQ(state(), s);
    }
    EXPECT_FALSE(combat().lastAttack);
}

TEST_F(PlayerCombatTest, AHitTestThatFindsCollidersWithoutATargetLeavesTargetHitAlone) {
    load();
    world().find("Target")->setActive(false);
    world().resources().addSource(
        "templates/Crate.json",
        R"({"layer": "Enemy", "components": [{"type": "BoxCollider", "size": [0.5, 2, 0.5]}]})");
    // Placed where "Target" stood, so the punch meets a collider on the enemy layer that has no
    // component able to take damage.
    world().instantiate("Crate", {-1.0f, 1.0f, 0.0f});
    frames(1);
    tap(fighters::InputAction::Punch);
    // The flag is preset to true and then to false. Either check alone could pass if the hit test
    // simply wrote a fixed value; together they show that it writes nothing.
    combat().targetHit = true;
    hitFrame();
    EXPECT_TRUE(combat().targetHit);
    combat().targetHit = false;
    hitFrame();
    EXPECT_FALSE(combat().targetHit);
}

// The player starts out facing Right, so Left after the first event proves a turn. In PUNCH the
// opposite push must leave him facing Left.
TEST_F(PlayerCombatTest, TheJoystickTurnsThePlayerOnlyInTheTurningStates) {
    load();
    relay().OnTouchScreenJoystickEvent({-1.0f, 0.0f});
    EXPECT_EQ(combat().currentDirection, fighters::DIRECTION::Left);
    setState(UNITSTATE::PUNCH);
    relay().OnTouchScreenJoystickEvent({1.0f, 0.0f});
    EXPECT_EQ(combat().currentDirection, fighters::DIRECTION::Left);
}

TEST_F(PlayerCombatTest, RootMotionOfTheModelIsHandedToThePlayer) {
    load();
    anim().applyRootMotion = true;
    const float x = hero().transform().position().x;
    // Moves the model by hand in place of an animation. The frame must pass the offset to the
    // player and set the model back to zero; an offset left in place would be added again on the
    // next frame.
    model().transform().setLocalPosition({0.5f, 0.0f, 0.0f});
    frames(1);
    EXPECT_EQ(model().transform().localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(hero().transform().position().x, x + 0.5f, 0.05f) << "facing Right: offset × −(−1)";
}

}  // namespace
}  // namespace sb::test
