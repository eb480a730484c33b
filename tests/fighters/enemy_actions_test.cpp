/*
 * These tests drive one enemy at a time through its fight actions in a small arena with a player
 * at x = 0. Most spawn the enemy, set its fields directly, hand a hit to Hit or start ATTACK or
 * WalkTo, and then read state, health, triggers, sounds and the attack record. Time moves only
 * through runFor and frames, so what is read straight after a call is its immediate effect, and
 * timed reactions need a wait long enough to outlast them. Hit and ATTACK write to the attack
 * records, so the tests also read results back from those.
 */
#include "game/fighters/enemy_actions.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/physics/physics_body.hpp"

#include "tests/fighters/enemy_test_support.hpp"

namespace sb::test {
namespace {

using fighters::DamageObject;
using fighters::EnemyAI;
using fighters::UNITSTATE;

// Adds the player's side of a fight to the arena, so a test can strike an enemy without playing a
// combo. The parameterised fixtures below build on it too.
class EnemyActionsTest : public EnemyArena {
  protected:
    // An attack of the player's, as a combo step would deliver it.
    std::unique_ptr<DamageObject> attack(const std::string& trigger, int damage = 1) {
        // The hero goes in as the attacker, which gives the enemy someone to turn to. The caller
        // owns the record and can read what Hit wrote into it, such as knockDown.
        auto d = std::make_unique<DamageObject>(damage, &hero());
        d->animTrigger = trigger;
        return d;
    }
    // Hits with a fresh jab and waits out the hit reaction.
    void jabAndRecover(EnemyAI& e, double pause) {
        // The local record lives until the wait below is over, so it outlasts the reaction it
        // starts.
        auto d = attack("Punch1");
        e.Hit(*d);
        runFor(pause);
    }
};

// Five jabs half a second apart count 1 to 5, the sixth knocks down and sets the count back to 0.
// The second half shows that the count depends on time: the same five hits followed by a long
// pause leave the next one as number 1.
TEST_F(EnemyActionsTest, TheSixthHitOfASeriesKnocksDownAndALongPauseStartsANewSeries) {
    load();
    EnemyAI& e = spawn(2.0f);
    for (int i = 0; i < 5; ++i) {
        jabAndRecover(e, 0.5);
        EXPECT_EQ(e.hitKnockDownCount, i + 1);
        EXPECT_EQ(e.enemyState, UNITSTATE::IDLE) << "hit " << i + 1 << " is a plain hit, over after 0.4 s";
    }
    auto sixth = attack("Punch1");
    e.Hit(*sixth);
    EXPECT_TRUE(sixth->knockDown) << "the knockdown is marked on the attack itself";
    EXPECT_EQ(e.enemyState, UNITSTATE::KNOCKDOWN);
    EXPECT_EQ(e.hitKnockDownCount, 0);

    // A fresh enemy: five hits, a pause longer than the reset time, then the next hit is the first.
    EnemyAI& other = spawn(-3.0f);
    for (int i = 0; i < 5; ++i) jabAndRecover(other, 0.5);
    // With the 0.5 s already waited after the fifth jab, 3 s pass before the next hit.
    runFor(2.5);
    auto late = attack("Punch1");
    other.Hit(*late);
    EXPECT_EQ(other.hitKnockDownCount, 1);
    EXPECT_FALSE(late->knockDown);
    EXPECT_EQ(other.enemyState, UNITSTATE::HIT);
}

TEST_F(EnemyActionsTest, AnAirborneEnemyIsKnockedDownByAnyHit) {
    load();
    EnemyAI& e = spawn(2.0f);
    // Without gravity the enemy hangs at height 3 through the two frames instead of starting to
    // fall. The hit is its first, so the knockdown can't come from a full series, and the count
    // stays at 0.
    e.rb->useGravity = false;
    e.transform().setPosition({2.0f, 3.0f, 0.0f});
    frames(2);
    auto d = attack("Punch1");
    e.Hit(*d);
    EXPECT_EQ(e.hitKnockDownCount, 0);
    EXPECT_TRUE(d->knockDown);
    EXPECT_EQ(e.enemyState, UNITSTATE::KNOCKDOWN);
}

TEST_F(EnemyActionsTest, KnockDownSequenceFliesLandsLiesAndStandsUp) {
    load();
    EnemyAI& e = spawn(2.0f);
    auto d = attack("Punch1");
    // Marking the attack itself makes the very first hit a knockdown, with no series before it.
    d->knockDown = true;
    e.Hit(*d);
    frames(3);
    EXPECT_EQ(e.enemyState, UNITSTATE::KNOCKDOWN);
    EXPECT_GT(e.rb->velocity.y, 0.0f) << "thrown up";
    EXPECT_GT(e.rb->velocity.x, 0.0f) << "and away from the player, who stands at smaller x";
    EXPECT_EQ(e.currentDirection, fighters::DIRECTION::Right) << "facing the player";
    runFor(1.5);
    EXPECT_EQ(e.enemyState, UNITSTATE::KNOCKDOWNGROUNDED);
    EXPECT_TRUE(anim(e).isTriggerSet("KnockDown_End"));
    EXPECT_NE(std::find(sounds().begin(), sounds().end(), "Drop@"), sounds().end());
    EXPECT_FALSE(e.once);
    runFor(2.0);  // timeout 0, stand-up 1.1 s, then STANDUP for another 1.1 s
    EXPECT_EQ(e.enemyState, UNITSTATE::STANDUP);
    // Longer than the whole 1.1 s of STANDUP, so the state is over wherever in it the check above
    // fell.
    runFor(1.2);
    EXPECT_TRUE(e.ActiveAIStates.contains(e.enemyState)) << "ready, and the knockdown switched the AI on";
    EXPECT_TRUE(e.enableAI);
}

// One row of the blocking table. The chances used are 0 and 100, which leave nothing to luck, so
// the number of blocks can be compared exactly.
struct DefendCase {
    float chance;
    UNITSTATE state;
    bool defenceOverride;
    const char* trigger;
    int expectedBlocks;  // of 40 hits
};

class EnemyDefendTest : public EnemyActionsTest, public ::testing::WithParamInterface<DefendCase> {};

TEST_P(EnemyDefendTest, BlocksByChanceOnlyInDefendableStates) {
    const DefendCase c = GetParam();
    load();
    EnemyAI& e = spawn(2.0f);
    e.defendChance = c.chance;
    e.KnockDownHits = 1000;  // no knockdown gets in the way
    int blocks = 0;
    for (int i = 0; i < 40; ++i) {
        // Set again for every hit, because the hit before and Ready have both changed the state.
        e.enemyState = c.state;
        // Zero damage keeps forty hits from wearing the enemy down.
        auto d = attack(c.trigger, 0);
        d->DefenceOverride = c.defenceOverride;
        e.Hit(*d);
        if (e.enemyState == UNITSTATE::DEFEND) ++blocks;
        e.Ready();
    }
    EXPECT_EQ(blocks, c.expectedBlocks);
}

// The first three rows show the chance at work in IDLE and WALK. The last three keep it at 100 and
// still expect no block: the enemy is attacking, the attack overrides defence, or its trigger is
// MAGICKICK.
INSTANTIATE_TEST_SUITE_P(Chances, EnemyDefendTest,
                         ::testing::Values(DefendCase{0.0f, UNITSTATE::IDLE, false, "Punch1", 0},
                                           DefendCase{100.0f, UNITSTATE::IDLE, false, "Punch1", 40},
                                           DefendCase{100.0f, UNITSTATE::WALK, false, "Punch1", 40},
                                           DefendCase{100.0f, UNITSTATE::ATTACK, false, "Punch1", 0},
                                           DefendCase{100.0f, UNITSTATE::IDLE, true, "Punch1", 0},
                                           DefendCase{100.0f, UNITSTATE::IDLE, false, "MAGICKICK", 0}));

TEST_F(EnemyActionsTest, BlockedHitsTakeNoHealthAndPlayTheBlock) {
    load();
    EnemyAI& e = spawn(2.0f);
    e.defendChance = 100.0f;
    auto d = attack("Punch1", 5);
    e.Hit(*d);
    EXPECT_EQ(e.enemyState, UNITSTATE::DEFEND);
    EXPECT_EQ(hp(e), 100);
    EXPECT_TRUE(anim(e).isTriggerSet("Defend"));
    EXPECT_NE(std::find(sounds().begin(), sounds().end(), "DefendHit@"), sounds().end());
}

TEST_F(EnemyActionsTest, AnAttackStartedUpCloseKnocksDownUntilTheEnemyIsReady) {
    load();
    EnemyAI& e = spawn(1.0f);
    // The player is 1.0 away, inside the 1.5, so this attack becomes a knockdown.
    e.Min_Distance_For_KnockDown = 1.5f;
    e.ATTACK();
    ASSERT_TRUE(e.lastAttack);
    // A reference into the enemy's own list: ATTACK marks the stored record, not a copy. The mark
    // has to come off afterwards, or later jabs from a distance would knock down as well.
    DamageObject& jab = e.AttackList[0];
    EXPECT_EQ(e.lastAttack.get(), &jab);
    EXPECT_TRUE(jab.knockDown);
    EXPECT_TRUE(e.Hard_Knockdown);
    EXPECT_EQ(jab.inflictor.get(), &e.object());
    runFor(0.35);  // the jab's duration
    EXPECT_EQ(e.enemyState, UNITSTATE::IDLE);
    EXPECT_FALSE(jab.knockDown) << "the record's own value is back";
    EXPECT_FALSE(e.Hard_Knockdown);
}

TEST_F(EnemyActionsTest, InOrderModeAttacksCycleAndTheHitTestUsesThePlayedRecord) {
    load();
    EnemyAI& e = spawn(1.0f);
    const char* expected[] = {"Jab", "Hook", "Kick", "Jab"};
    for (int i = 0; i < 4; ++i) {
        // The list has wrapped round by the fourth attack, and a trigger left set by the first Jab
        // would let the check pass without a new one.
        anim(e).resetTrigger(expected[i]);
        e.ATTACK();
        EXPECT_TRUE(anim(e).isTriggerSet(expected[i])) << "attack " << i;
        const DamageObject* started = e.lastAttack.get();
        ASSERT_NE(started, nullptr) << "attack " << i;
        EXPECT_EQ(started->animTrigger, expected[i]);
        runFor(0.35);
    }
    // Four attacks over three records: the fourth was index 0 again, so the counter now stands at
    // 1, the Hook.
    EXPECT_EQ(e.AttackCounter, 1);
}

// The player's side of a hit test: records each attack that reaches it.
class HitTaker : public Component, public fighters::IDamagable<DamageObject> {
    REFLECT_TYPE(HitTaker, Component)
  public:
    std::vector<std::string> taken;
    // Keeps only the trigger name and takes no health, so the list's length is the number of hits
    // delivered.
    void Hit(DamageObject& d) override { taken.push_back(d.animTrigger); }
    static void describe(TypeBuilder<HitTaker>& t) { t.implements<fighters::IDamagable<DamageObject>>(); }
};

TEST_F(EnemyActionsTest, TheHitTestHitsATargetInFrontOnceAndNothingBehind) {
    // Registers the type first, since the scene text passed to load names it.
    typeOf<HitTaker>();
    load(20.0f, R"(, {"type": "HitTaker"}, {"type": "SphereCollider", "radius": 0.3, "center": [0, 1, 0]})");
    EnemyAI& e = spawn(0.9f);
    e.ATTACK();  // faces the player (Right) and swings the jab
    frames(1);
    // Called by hand at the moment of the strike; ATTACK alone only starts the swing.
    e.CheckForHit();
    // A reference, so the check after the turn sees the same growing list.
    auto& taken = hero().getComponent<HitTaker>()->taken;
    EXPECT_EQ(taken, std::vector<std::string>{"Jab"}) << "two colliders of one target, one hit";
    // The body and the direction field are both turned, so that they agree on facing away from the
    // player.
    e.TurnToDir(fighters::DIRECTION::Left);
    e.currentDirection = fighters::DIRECTION::Left;
    e.CheckForHit();
    EXPECT_EQ(taken.size(), 1u) << "facing away, the box is behind the enemy";
}

TEST_F(EnemyActionsTest, TheModelsHitFrameAndReadyReachTheEnemysActions) {
    typeOf<HitTaker>();
    load(20.0f, R"(, {"type": "HitTaker"})");
    EnemyAI& e = spawn(0.9f);
    e.ATTACK();
    frames(1);
    SceneObject& model = *e.object().findChild("Model");
    // The message goes to the child model, while the action belongs to the enemy on the parent
    // object; the hit arriving at the player proves that it was passed on.
    world().send(model, "Check4Hit");
    EXPECT_EQ(hero().getComponent<HitTaker>()->taken, std::vector<std::string>{"Jab"});
    // Forced to ATTACK so that the IDLE below can only come from the Ready message.
    e.enemyState = UNITSTATE::ATTACK;
    world().send(model, "Ready");
    EXPECT_EQ(e.enemyState, UNITSTATE::IDLE);
}

// The five hits land with no frame between them, so no per-frame update touches the enemy during
// the chain. Buttons go away once at the first hit and return once at the fifth, which also
// switches the AI back on.
TEST_F(EnemyActionsTest, TheFifthGrabComboHitKnocksDownAndReturnsTheButtons) {
    load();
    EnemyAI& e = spawn(2.0f);
    e.enableAI = true;
    std::vector<std::unique_ptr<DamageObject>> hits;
    for (int i = 1; i <= 5; ++i) {
        // Held in the list so that the last attack's knockDown can still be read after the loop.
        hits.push_back(attack("GrabCombo", 1));
        e.Hit(*hits.back());
        if (i == 1) {
            EXPECT_EQ(gui().removed, 1);
            EXPECT_EQ(hp(e), 100) << "the first grab-combo hit only takes hold";
            EXPECT_FALSE(e.enableAI);
            EXPECT_NEAR(e.transform().position().x, -0.8f, 1e-4f) << "held at the player's grab point";
        }
        if (i < 5) {
            EXPECT_FALSE(hits.back()->knockDown) << "hit " << i;
        }
    }
    EXPECT_EQ(e.count, 5);
    EXPECT_TRUE(hits.back()->knockDown);
    EXPECT_EQ(gui().restored, 1);
    EXPECT_EQ(e.enemyState, UNITSTATE::KNOCKDOWN);
    // The first hit costs nothing and the other four take 1 each: 100 - 4 = 96.
    EXPECT_EQ(hp(e), 96);
    EXPECT_TRUE(e.enableAI);
}

TEST_F(EnemyActionsTest, HitsOutsideTheHitableStatesAreIgnored) {
    load();
    EnemyAI& e = spawn(2.0f);
    // One enemy goes through all four states, and its health is read once at the end: a single hit
    // getting through would have left 90.
    for (UNITSTATE s :
         {UNITSTATE::KNOCKDOWN, UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::GRABCOMBO, UNITSTATE::DEATH}) {
        e.enemyState = s;
        auto d = attack("Punch1", 10);
        e.Hit(*d);
        EXPECT_EQ(e.enemyState, s);
    }
    EXPECT_EQ(hp(e), 100);
}

// One row of the walking table. The enemy should keep its distance between proximity - margin and
// proximity + margin.
struct WalkCase {
    const char* name;
    float enemyX;  // the player stands at 0; the floor ends at x = 0.3 unless noted
    float floorEnd;
    bool ignoreCliffs;
    float proximity;
    float margin;
    int expectedSign;  // of the pending x velocity: -1 towards the player, +1 away, 0 standing
};

class EnemyWalkTest : public EnemyActionsTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(EnemyWalkTest, WalkToHoldsTheDistance) {
    const WalkCase c = GetParam();
    load(c.floorEnd);
    EnemyAI& e = spawn(c.enemyX);
    e.ignoreCliffs = c.ignoreCliffs;
    // Called for its effect: no frame has run since the spawn, and WalkTo needs a current distance
    // to compare with the band.
    e.GetDistanceToTarget();
    e.WalkTo(c.proximity, c.margin);
    EXPECT_EQ(e.enemyState, UNITSTATE::WALK);
    // WalkTo doesn't move the enemy itself; it leaves a velocity to be applied later and raises
    // this flag, so the test reads the intention without running physics.
    ASSERT_TRUE(e.updateVelocity);
    const float vx = e.fixedVelocity.x;
    // Speeds within 0.1 of zero count as standing.
    const int sign = vx < -0.1f ? -1 : vx > 0.1f ? 1 : 0;
    EXPECT_EQ(sign, c.expectedSign) << c.name << ": vx " << vx;
}

// With 3 and 1 the band runs from 2 to 4: at 5 the enemy walks in, at 2.5 it stands, at 1.5 it
// backs off. In the last two rows it is 3 away and wants 1.4, but the floor ends 0.4 ahead of it.
// It stands at negative x there, so +1 leads towards the player.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyWalkTest,
    ::testing::Values(WalkCase{"far, walks in", 5.0f, 20.0f, false, 3.0f, 1.0f, -1},
                      WalkCase{"inside the band, stands", 2.5f, 20.0f, false, 3.0f, 1.0f, 0},
                      WalkCase{"too close, backs off", 1.5f, 20.0f, false, 3.0f, 1.0f, 1},
                      WalkCase{"a cliff ahead stops the walk", -3.0f, -2.6f, false, 1.4f, 0.0f, 0},
                      WalkCase{"ignoring cliffs it walks on", -3.0f, -2.6f, true, 1.4f, 0.0f, 1}),
    [](const ::testing::TestParamInfo<WalkCase>& param) { return std::to_string(param.index); });

TEST_F(EnemyActionsTest, NamesComeFromNonEmptyLinesOfTheList) {
    load();
    EnemyAI& e = spawn(2.0f);
    {
        // The capture covers only this first call, made while the enemy has no list.
        LogCapture log;
        EXPECT_EQ(e.GetRandomName(), "");
        EXPECT_TRUE(
            log.contains("no list of names was found, please create 'EnemyNames.txt' that contains a "
                         "list of enemy names and put it in the 'Resources' folder."));
    }
    // Only one line holds a name; the others are empty or a lone carriage return. The pick is
    // random, hence ten draws below, and the name must come back without its own carriage return.
    world().resources().addSource("texts/test/names.txt", "\r\n\nBruno\r\n\r\n");
    e.enemyNamesList =
        Asset<fighters::TextAsset>("test/names", world().resources().load<fighters::TextAsset>("test/names"));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(e.GetRandomName(), "Bruno");
    world().resources().addSource("texts/test/blank.txt", "\n\r\n");
    e.enemyNamesList =
        Asset<fighters::TextAsset>("test/blank", world().resources().load<fighters::TextAsset>("test/blank"));
    EXPECT_EQ(e.GetRandomName(), "") << "100 empty picks give up";
}

TEST_F(EnemyActionsTest, ALandedHitTakesHealthTurnsToTheAttackerAndRecovers) {
    load();
    EnemyAI& e = spawn(2.0f);
    e.enemyTactic = fighters::ENEMYTACTIC::ENGAGE;
    auto d = attack("Punch1", 7);
    d->hitSFX = "Punch";
    e.Hit(*d);
    EXPECT_EQ(hp(e), 93);
    EXPECT_EQ(e.enemyState, UNITSTATE::HIT);
    // Either of the two reaction animations may be picked.
    EXPECT_TRUE(anim(e).isTriggerSet("Hit1") || anim(e).isTriggerSet("Hit2"));
    EXPECT_LT(e.transform().forward().z, -0.9f) << "looks along (0, 0, Right)";
    EXPECT_NE(std::find(sounds().begin(), sounds().end(), "Punch@"), sounds().end());
    // Just past the 0.4 s of the hit reaction.
    runFor(0.45);
    EXPECT_EQ(e.enemyState, UNITSTATE::IDLE);
}

TEST_F(EnemyActionsTest, TheGrabComboGrabHoldsTheEnemyUntilTheIdleResetOfTheNextFrame) {
    load();
    EnemyAI& e = spawn(2.0f);
    e.enableAI = true;
    auto grab = attack("GRABCOMBOGRAB", 1);
    e.Hit(*grab);
    EXPECT_EQ(e.enemyState, UNITSTATE::GRABCOMBO);
    EXPECT_FALSE(e.enableAI);
    EXPECT_TRUE(anim(e).isTriggerSet("Grabed"));
    EXPECT_FALSE(anim(e).isTriggerSet("Hit1") || anim(e).isTriggerSet("Hit2")) << "no reaction animation";
    // Unlike the first GrabCombo hit, this grab does take its 1 point of health.
    EXPECT_EQ(hp(e), 99);
    EXPECT_NEAR(e.transform().position().x, -0.8f, 1e-4f);
    frames(1);
    EXPECT_EQ(e.enemyState, UNITSTATE::IDLE) << "the switched-off AI resets it while the grab goes on";
}

TEST_F(EnemyActionsTest, RootMotionOfTheModelMovesTheRootAlongTheFacing) {
    load();
    EnemyAI& e = spawn(3.0f);
    SceneObject& model = *e.object().findChild("Model");
    model.getComponent<Animator>()->applyRootMotion = true;
    e.currentDirection = fighters::DIRECTION::Right;
    const float x = e.transform().position().x;
    // Puts the model where a moving animation would have left it, half a unit off its parent.
    model.transform().setLocalPosition({0.5f, 0.0f, 0.0f});
    e.OnLateUpdate();
    EXPECT_EQ(model.transform().localPosition(), glm::vec3(0.0f));
    // The offset has passed from the model to the root. Right points to smaller x, so 0.5 forward
    // takes the enemy from 3.0 to 2.5.
    EXPECT_NEAR(e.transform().position().x, x - 0.5f, 1e-5f);
}

}  // namespace
}  // namespace sb::test
