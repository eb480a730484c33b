/*
 * Runs enemies in a small test world and checks who engages and who hangs back, how often they
 * attack, how distance maps to bands, how they die and which items they notice. Tests call load()
 * first, which puts the hero at the origin, then spawn() at a given x, so that x is also the
 * distance to the target along the street. The manager's registry is shared by the spawned
 * enemies, and spawn order decides who engages. Time advances through frames() and runFor();
 * checks made straight after a call such as Hit() or Death() cover what happens inside that call.
 */
#include "game/fighters/enemy_ai.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/layers.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/collider.hpp"

#include "game/names/tags.hpp"

#include "tests/fighters/enemy_test_support.hpp"

namespace sb::test {
namespace {

using fighters::DamageObject;
using fighters::EnemyAI;
using fighters::EnemyManager;
using fighters::ENEMYTACTIC;
using fighters::RANGE;
using fighters::UNITSTATE;

class EnemyAITest : public EnemyArena {};

TEST_F(EnemyAITest, ThreeOfFiveEngageAndTheFourthTakesOverWhenOneDies) {
    load();
    std::vector<EnemyAI*> enemies;
    // The registry follows spawn order, so the index in this vector is also the start order that
    // the tactics depend on.
    for (int i = 0; i < 5; ++i) enemies.push_back(&spawn(3.0f + static_cast<float>(i)));
    EnemyManager::SetEnemyTactics();
    const ENEMYTACTIC E = ENEMYTACTIC::ENGAGE, M = ENEMYTACTIC::KEEPMEDIUMDISTANCE;
    std::vector<ENEMYTACTIC> tactics;
    for (EnemyAI* e : enemies) tactics.push_back(e->enemyTactic);
    EXPECT_EQ(tactics, (std::vector<ENEMYTACTIC>{E, E, E, M, M}));

    // 1000 is far above the template's 100 health, so one call kills. No frame runs before the
    // checks, so leaving the list and handing out the free place must both happen inside this
    // call.
    enemies[1]->getComponent<fighters::HealthSystem>()->SubstractHealth(1000);
    EXPECT_EQ(EnemyManager::enemyList().size(), 4u);
    EXPECT_EQ(enemies[3]->enemyTactic, E) << "the fourth in start order engages";
    EXPECT_EQ(enemies[4]->enemyTactic, M);
}

TEST_F(EnemyAITest, HittingAHangingBackEnemyMakesItEngageAndSendsTheFirstOtherBack) {
    load();
    std::vector<EnemyAI*> enemies;
    for (int i = 0; i < 4; ++i) enemies.push_back(&spawn(3.0f + static_cast<float>(i)));
    EnemyManager::SetEnemyTactics();
    ASSERT_EQ(enemies[3]->enemyTactic, ENEMYTACTIC::KEEPMEDIUMDISTANCE);
    // One point of damage out of 100 leaves the enemy alive, so the change of tactic comes from
    // the hit itself and not from a death.
    DamageObject jab(1, &hero());
    jab.animTrigger = "Punch1";
    enemies[3]->Hit(jab);
    EXPECT_EQ(enemies[3]->enemyTactic, ENEMYTACTIC::ENGAGE);
    EXPECT_EQ(enemies[0]->enemyTactic, ENEMYTACTIC::KEEPMEDIUMDISTANCE);
    // The count guards the swap: E, E, E, M must turn into M, E, E, E, and never into four
    // attackers.
    int attackers = 0;
    for (EnemyAI* e : enemies) attackers += e->enemyTactic == ENEMYTACTIC::ENGAGE ? 1 : 0;
    EXPECT_EQ(attackers, 3);
}

// One run of the pace test: the value given to the hero's Can_Get_Hit, and whether attacks should
// follow from it.
struct AttackCase {
    bool playerHitable;
    bool expectAttacks;
};

class EnemyAttackPaceTest : public EnemyAITest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(EnemyAttackPaceTest, AttacksInsideTheBandAtMostOncePerInterval) {
    const AttackCase c = GetParam();
    // The extra text lands right after the hero's UnitState inside the component array, so it has
    // to begin with a comma.
    load(20.0f, std::string(R"(, {"type": "PlayerCombat", "enabled": false, "Can_Get_Hit": )") +
                    (c.playerHitable ? "true" : "false") + "}");
    EnemyAI& e = spawn(1.0f);
    e.enableAI = true;
    std::vector<double> starts;
    UNITSTATE last = e.enemyState;
    // State is sampled after every single frame; longer steps could skip over a short ATTACK and
    // lose its start.
    for (int i = 0; i < 360; ++i) {  // six seconds
        frames(1);
        // Only the change into ATTACK counts, because one attack spans many frames and would
        // otherwise be recorded many times.
        if (e.enemyState == UNITSTATE::ATTACK && last != UNITSTATE::ATTACK)
            starts.push_back(world().clock().gameTime);
        last = e.enemyState;
    }
    if (!c.expectAttacks) {
        EXPECT_TRUE(starts.empty());
        return;
    }
    // Three starts give at least two gaps to compare; with fewer than two starts the loop below
    // would pass without checking anything.
    ASSERT_GE(starts.size(), 3u);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_GT(starts[i] - starts[i - 1], e.attackInterval);
}

INSTANTIATE_TEST_SUITE_P(Player, EnemyAttackPaceTest,
                         ::testing::Values(AttackCase{true, true}, AttackCase{false, false}));

TEST_F(EnemyAITest, AnEngagedEnemyWalksInAndAttacks) {
    load();
    EnemyAI& e = spawn(6.0f);
    e.enableAI = true;
    runFor(4.0);
    EXPECT_TRUE(e.targetSpotted);
    // Starting from x = 6, the enemy must cover more than 4.5 units in the four seconds.
    EXPECT_LT(e.transform().position().x, 1.5f);
    EXPECT_GT(e.lastAttackTime, 0.0f) << "it attacked once in range";
}

TEST_F(EnemyAITest, ASwitchedOffEnemyIsHeldIdle) {
    load();
    EnemyAI& e = spawn(6.0f);
    // WALK is written by hand so that the IDLE seen afterwards must come from the frame; enableAI
    // is left as spawn() leaves it.
    e.enemyState = UNITSTATE::WALK;
    frames(1);
    EXPECT_EQ(e.enemyState, UNITSTATE::IDLE);
    EXPECT_FALSE(e.targetSpotted);
}

TEST_F(EnemyAITest, TwoEnemiesSpreadSymmetricallyInDepthWithinTheAttackRange) {
    load();
    EnemyAI& first = spawn(3.0f);
    EnemyAI& second = spawn(4.0f);
    runFor(0.2);
    EXPECT_FLOAT_EQ(first.ZSpread, -1.5f);
    // The upper limit bites on the positive side only: 1.5 becomes 1.3, while the first enemy
    // keeps its full -1.5.
    EXPECT_FLOAT_EQ(second.ZSpread, 1.3f) << "1.5 is limited to the attack range less 0.1";
}

// An enemy position relative to the hero at the origin, x along the street and z in depth, with
// the band it should fall into.
struct BandCase {
    float x, z;
    bool allowMoveBack;
    RANGE expected;
};

class EnemyBandTest : public EnemyAITest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(EnemyBandTest, DistanceBands) {
    const BandCase c = GetParam();
    load();
    EnemyAI& e = spawn(c.x, c.z);
    e.Allow_Move_Back = c.allowMoveBack;
    // With moving back allowed, a distance of 1.0 is under 1.2 and gives MOVEBACK, while (1.0,
    // 1.5) is about 1.80 away and stays CLOSERANGE.
    e.Min_Distance_To_MoveBack = 1.2f;
    EXPECT_EQ(e.GetDistanceToTarget(), c.expected);
    // Depth counts as much as x, and the tolerance leaves room for small shifts while the body
    // settles on the floor.
    EXPECT_NEAR(e.distance, glm::length(glm::vec2(c.x, c.z)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Defaults, EnemyBandTest,
                         ::testing::Values(BandCase{1.0f, 0.0f, false, RANGE::ATTACKRANGE},
                                           BandCase{1.0f, 1.5f, false, RANGE::CLOSERANGE},
                                           BandCase{2.5f, 0.0f, false, RANGE::CLOSERANGE},
                                           BandCase{3.5f, 0.0f, false, RANGE::MIDRANGE},
                                           BandCase{5.0f, 0.0f, false, RANGE::FARRANGE},
                                           BandCase{1.0f, 0.0f, true, RANGE::MOVEBACK},
                                           BandCase{1.0f, 1.5f, true, RANGE::CLOSERANGE}));

TEST_F(EnemyAITest, DeathLeavesTheRegistryAnnouncesItselfOnceAndTheBodyGoes) {
    load();
    EnemyAI& e = spawn(3.0f);
    EnemyAI& other = spawn(5.0f);
    std::vector<std::string> destroyed;
    fighters::EnemyActions::OnUnitDestroy.subscribe(
        gui(), [&destroyed](SceneObject& unit) { destroyed.push_back(unit.name()); });
    std::vector<std::string> traced;
    Trace::setSink(
        [&traced](const nlohmann::json& line) { traced.push_back(line["kind"].get<std::string>()); });
    // The Ref can still be asked after the object is gone, when the plain reference e may no
    // longer be used.
    Ref<SceneObject> body(&e.object());

    DamageObject blow(500, &hero());
    blow.animTrigger = "Punch1";
    e.Hit(blow);
    e.Death();  // a repeat from the health component changes nothing
    // The sink writes into the local vector, so it is closed before that vector goes out of scope.
    Trace::close();

    EXPECT_TRUE(e.isDead);
    EXPECT_EQ(e.enemyState, UNITSTATE::DEATH);
    EXPECT_EQ(destroyed, std::vector<std::string>{e.object().name()});
    EXPECT_EQ(EnemyManager::enemyList().size(), 1u);
    EXPECT_EQ(EnemyManager::enemyList()[0].get(), &other);
    EXPECT_EQ(e.object().layer(), Layers::index("Default"));
    EXPECT_TRUE(anim(e).getBool("isDead"));
    EXPECT_TRUE(anim(e).isTriggerSet("Death"));
    EXPECT_NE(std::find(sounds().begin(), sounds().end(), "EnemyDeath@"), sounds().end());
    EXPECT_EQ(std::count(traced.begin(), traced.end(), "hit"), 1);
    EXPECT_EQ(std::count(traced.begin(), traced.end(), "death"), 1) << "the health component's line";
    runFor(1.0);
    EXPECT_EQ(e.enemyState, UNITSTATE::DEATH) << "a dead enemy is not reset to idle";
    // Together with the second above this makes 4.2 seconds, just past the four after which the
    // body is removed.
    runFor(3.2);
    EXPECT_FALSE(body) << "flickered away four seconds after death";
}

TEST_F(EnemyAITest, AnEnemyDyingOnTheGroundPlaysTheGroundHitInstead) {
    load();
    EnemyAI& lying = spawn(3.0f);
    lying.enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    lying.Death();
    EXPECT_TRUE(anim(lying).isTriggerSet("GroundHit"));
    EXPECT_FALSE(anim(lying).isTriggerSet("Death"));
    EXPECT_NE(std::find(sounds().begin(), sounds().end(), "EnemyGroundPunchHit@"), sounds().end());
    // The test controller never leaves its one state, so a StandUp set at any moment in these 1.5
    // seconds would still show.
    runFor(1.5);
    EXPECT_FALSE(anim(lying).isTriggerSet("StandUp")) << "the dead stay down";
}

TEST_F(EnemyAITest, KnivesAreNoticedOnlyWithoutAWeaponInHand) {
    load();
    EnemyAI& e = spawn(3.0f);
    SceneObject& knife = world().createObject("KnifeOnTheGround");
    knife.setTag(tags::Knife);
    auto* volume = knife.addComponent<SphereCollider>();
    volume->isTrigger = true;
    // itemInRange must end up as this child, not the knife object that carries the tag and the
    // collider.
    SceneObject& pickup = world().createObject("Pickup", &knife);
    SceneObject& stone = world().createObject("Brick");
    stone.setTag(tags::LastWall);
    auto* brick = stone.addComponent<SphereCollider>();
    // The brick gets a child as well, so its refusal is due to the tag and not to a missing child.
    world().createObject("Inside", &stone);
    frames(1);

    e.Is_Equip = true;
    // The handlers are called directly, so no real overlap between the enemy and the colliders has
    // to be arranged.
    e.onTriggerEnter(*volume);
    EXPECT_FALSE(e.itemInRange) << "already armed";
    e.Is_Equip = false;
    e.onTriggerEnter(*brick);
    EXPECT_FALSE(e.itemInRange) << "only knives and stones";
    e.onTriggerEnter(*volume);
    EXPECT_EQ(e.itemInRange.get(), &pickup);
    e.onTriggerExit(*volume);
    EXPECT_FALSE(e.itemInRange);
}

}  // namespace
}  // namespace sb::test
