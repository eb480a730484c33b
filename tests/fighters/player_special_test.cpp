/*
 * Plays out the player's grabs, magic kick, running attacks, instant power kill and the sliding of
 * a cornering enemy in one JSON street, with thugs created from templates. A tap starts an attack
 * record, the hit frame or an animation event sent by hand makes it take effect, and the record's
 * duration or the two-second hold ends it. Tests read the outcome from the shared state of the
 * combat component, the enemy, the joystick flag and the probes that count calls. Thugs are placed
 * by x: the player stands at 0 facing negative x, so a thug at -1 is in front of him and one at 2
 * is behind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/shape_renderer.hpp"

#include "game/fighters/ingame_gui_link.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/progression/pref_keys.hpp"

#include "tests/fighters/canvas_probe.hpp"
#include "tests/fighters/player_fight_fixture.hpp"

namespace sb::test {
namespace {

using fighters::DIRECTION;
using fighters::EnemyAI;
using fighters::UNITSTATE;

// Stands for the item controller: counts the power kills taken from the stock.
class StockProbe : public Component {
    REFLECT_TYPE(StockProbe, Component)
  public:
    int consumed = 0;
    // Registers consume under the name consume_power_strike, so a call made by that name raises
    // the count the tests read.
    static void describe(TypeBuilder<StockProbe>& t) { t.op("consume_power_strike", &StockProbe::consume); }
    void consume() { ++consumed; }
};

// There is one looping state and no transition, so the triggers lead to no animation. The tests
// look at which trigger was set and send the animation's events themselves.
inline constexpr const char* kSpecialController = R"({
    "parameters": {"isGrounded": "bool", "Run": "bool", "Defend": "bool", "JumpKickActive": "bool",
                   "JumpInProgress": "bool", "Falling": "bool", "Death": "bool", "MovementSpeed": "float",
                   "JumpUp": "trigger", "idle_tovo": "trigger", "GrabCombo": "trigger", "GRABCOMBOGRAB": "trigger",
                   "GRABCOMBOHIT1": "trigger", "GRABCOMBOHIT2": "trigger", "GRABCOMBOHIT3KNOCK": "trigger",
                   "MAGICKICK": "trigger", "RunningKick": "trigger", "RunningPunch": "trigger",
                   "Hit1": "trigger", "Hit2": "trigger", "KnockDown_Up": "trigger", "KnockDown_Down": "trigger",
                   "KnockDown_End": "trigger", "StandUp": "trigger"},
    "default": "Idle",
    "states": [{"name": "Idle", "clip": "test/stand"}]
})";

// Defend and Death are triggers here, while the player's controller declares them as bools, so the
// two controllers cannot stand in for each other.
inline constexpr const char* kThugController = R"({
    "parameters": {"Idle": "trigger", "IDLE_TOVO_ENEMY": "trigger", "Grabed": "trigger", "GRABHIT": "trigger",
                   "Move_Wall": "trigger", "Hit1": "trigger", "Hit2": "trigger", "KnockDown_Up": "trigger",
                   "KnockDown_Down": "trigger", "KnockDown_End": "trigger", "StandUp": "trigger",
                   "Defend": "trigger", "Death": "trigger", "isDead": "bool", "MovementSpeed": "float"},
    "default": "Idle",
    "states": [{"name": "Idle", "clip": "test/stand"}]
})";

// A thug whose model carries its animation controller and the running kick's starting point 1.2 in
// front of it (its facing decides the side in the level; here it is fixed towards +x).
inline constexpr const char* kThug = R"({"name": "Thug", "tag": "Enemy", "layer": "Enemy",
    "components": [{"type": "PhysicsBody", "freezeRotation": true},
                   {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                   {"type": "HealthSystem", "MaxHp": 100, "CurrentHp": 100},
                   {"type": "EnemyAI", "mesh": "body", "randomizeValues": false, "CollisionLayer": ["Environment"]}],
    "children": [{"name": "Body", "id": "body", "components": [
                     {"type": "Animator", "controller": "test/thug"},
                     {"type": "UnitAnimator", "Pos_For_Running_Kick": "kickfrom"}],
                  "children": [{"name": "KickFrom", "id": "kickfrom", "position": [1.2, 0, 0]}]}]})";

// The same thug drawn by a renderer that no camera sees: off screen.
inline constexpr const char* kUnseenThug = R"({"name": "Unseen", "tag": "Enemy", "layer": "Enemy",
    "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                   {"type": "EnemyAI", "mesh": "body", "randomizeValues": false}],
    "children": [{"name": "Body", "id": "body", "components": [{"type": "ShapeRenderer", "shape": "Capsule"},
                                                               {"type": "UnitAnimator"}]}]})";

// The player at the origin facing Right (towards −x), with the grab records, a five-step grab combo,
// the magic kick and the running attacks; his wall points, the magic-kick pose point and the camera rig.
inline constexpr const char* kSpecialStreet = R"({"objects": [
    {"name": "Relay", "components": [{"type": "InputManager"}]},
    {"name": "Sounds", "components": [{"type": "SoundRecorder"}]},
    {"name": "Shop", "active": false, "id": "shop"},
    {"name": "Gui", "tag": "ingamegui", "components": [{"type": "OutcomeProbe"}, {"type": "CanvasProbe", "shop": "shop"}]},
    {"name": "Items", "tag": "store_item_controller", "components": [{"type": "StockProbe"}]},
    {"name": "Stick", "tag": "JoyStick", "components": [{"type": "UIJoystick"}]},
    {"name": "Rig", "tag": "MC_gb", "id": "rig"},
    {"name": "Floor", "layer": "Environment", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [60, 1, 6]}]},
    {"name": "FrontWall", "id": "front", "position": [-3, 0, 0]},
    {"name": "BackWall", "id": "back", "position": [3, 0, 0]},
    {"name": "MagicPoint", "id": "magicpoint", "position": [5, 0, 0]},
    {"name": "Sparkle", "id": "sparkle"},
    {"name": "Aura"},
    {"name": "Hero", "tag": "Player", "layer": "Player", "components": [
        {"type": "PhysicsBody", "freezeRotation": true},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
        {"type": "UnitState", "Pos_For_Enemy_Magic_Kick": "magicpose", "Player_Animator": "model",
         "Front_Wall_Pos": "front", "Back_Wall_Pos": "back"},
        {"type": "HealthSystem", "MaxHp": 20, "CurrentHp": 20},
        {"type": "PlayerMovement", "CollisionLayer": ["Environment"]},
        {"type": "PlayerCombat", "PLayer_Magic_Kick_Pos_OBJ": "magicpoint", "Partical_After_Player_Reached": "sparkle",
         "grabCombo": {"animTrigger": "GrabCombo", "damage": 1, "duration": 0.3, "CollSize": 1, "collDistance": 1,
                       "collHeight": 1},
         "GRABCOMBO": [
            {"animTrigger": "GRABCOMBOGRAB", "damage": 1, "duration": 0.5, "comboResetTime": 0.3,
             "CollSize": 1, "collDistance": 1, "collHeight": 1},
            {"animTrigger": "GRABCOMBOHIT1", "damage": 1, "duration": 0.5, "comboResetTime": 0.3,
             "CollSize": 1, "collDistance": 1, "collHeight": 1},
            {"animTrigger": "GRABCOMBOHIT2", "damage": 1, "duration": 0.5, "comboResetTime": 0.3,
             "CollSize": 1, "collDistance": 1, "collHeight": 1},
            {"animTrigger": "GRABCOMBOHIT1", "damage": 1, "duration": 0.5, "comboResetTime": 0.3,
             "CollSize": 1, "collDistance": 1, "collHeight": 1},
            {"animTrigger": "GRABCOMBOHIT3KNOCK", "damage": 1, "duration": 0.5, "comboResetTime": 0.3,
             "CollSize": 1, "collDistance": 1, "collHeight": 1}],
         "MAGICKICK": {"animTrigger": "MAGICKICK", "damage": 5, "duration": 0.8, "CollSize": 1, "collDistance": 1,
                       "collHeight": 1},
         "RunningPunch": {"animTrigger": "RunningPunch", "damage": 3, "duration": 0.5, "CollSize": 1,
                          "collDistance": 1, "collHeight": 1},
         "RunningKick": {"animTrigger": "RunningKick", "damage": 3, "duration": 0.5, "forwardForce": 1,
                         "CollSize": 1, "collDistance": 1, "collHeight": 1}}],
     "children": [{"name": "Model", "id": "model", "components": [{"type": "Animator", "controller": "test/fighter"},
                                                                  {"type": "UnitAnimator"}]},
                  {"name": "MagicPose", "id": "magicpose", "position": [-0.9, 0, 0]}]}
]})";

// Adds the thug templates, the fuller controllers and the special street to the shared fight
// fixture. The helpers look objects up by the names used in that street.
class PlayerSpecialTest : public PlayerFightTest {
  protected:
    // Types and sources come before load, because the scene and the templates refer to them by
    // name. ShapeRenderer is needed by the unseen thug, not by the street itself.
    void SetUp() override {
        PlayerFightTest::SetUp();
        typeOf<CanvasProbe>();
        typeOf<StockProbe>();
        typeOf<ShapeRenderer>();
        world().resources().addSource("anim/test/fighter.controller.json", kSpecialController);
        world().resources().addSource("anim/test/thug.controller.json", kThugController);
        world().resources().addSource("templates/Thug.json", kThug);
        world().resources().addSource("templates/Unseen.json", kUnseenThug);
        world().resources().addSource("templates/hit-red-1.json", R"({"name": "hit-red-1"})");
        world().resources().addSource("templates/hit-white-1.json", R"({"name": "hit-white-1"})");
        setPowerKills(2);
        load(kSpecialStreet);
    }

    // Writes the stored count that the power kill button depends on. A test may change it after
    // the scene has loaded, and the next press has to see the new number.
    void setPowerKills(int n) { world().system<PrefStore>().setInt(progression::keys::Intant_Power_Kill, n); }
    CanvasProbe& gui() { return *world().find("Gui")->getComponent<CanvasProbe>(); }
    fighters::UIJoystick& stick() { return *world().find("Stick")->getComponent<fighters::UIJoystick>(); }
    int consumed() { return world().find("Items")->getComponent<StockProbe>()->consumed; }

    // A held thug standing in front of the player (x = −1), its AI on as the registry would have it.
    EnemyAI& thugAt(float x, const char* name = "Thug") {
        // The name selects a template, Thug or Unseen, and x places it on the street with the
        // player at 0.
        SceneObject* thug = world().instantiate(name, {x, 0.0f, 0.0f});
        EXPECT_NE(thug, nullptr);
        frames(2);
        auto* enemy = thug->getComponent<EnemyAI>();
        // The AI is switched on after the two frames, because held reads a switched-off AI as a
        // hold. A test that switches it off for its own reasons cannot use held afterwards.
        enemy->enableAI = true;
        return *enemy;
    }
    // Child 0 is the body that carries the animator. The Unseen template has no animator there, so
    // this works for the Thug template only.
    static bool thugTriggered(EnemyAI& e, const char* trigger) {
        return e.object().child(0).getComponent<Animator>()->isTriggerSet(trigger);
    }
    static bool held(const EnemyAI& e) { return !e.enableAI; }
    // The grab combo's first step on the thug in front: the grab itself.
    void grabThug() {
        // The tap begins the step and freezes the joystick; the enemy is taken hold of at the hit
        // frame. The trigger check stops the helper early if the grab was refused.
        tap(fighters::InputAction::GRABCOMBO);
        ASSERT_EQ(lastTrigger(), "GRABCOMBOGRAB");
        hitFrame();
    }
};

// --- grabs and their releases ---------------------------------------------------------------------

TEST_F(PlayerSpecialTest, TheGrabHoldsTheEnemyFreezesTheJoystickAndMakesThePlayerUnhittable) {
    EnemyAI& thug = thugAt(-1.0f);
    grabThug();
    EXPECT_EQ(state(), UNITSTATE::GRABCOMBO);
    // The number is the index into the GRABCOMBO records, so 0 is the grab itself.
    EXPECT_EQ(combat().attackNum, 0);
    EXPECT_TRUE(held(thug));
    EXPECT_EQ(thug.enemyState, UNITSTATE::GRABCOMBO);
    EXPECT_TRUE(stick().Stop_JoyStick_During_Grab);
    EXPECT_FALSE(combat().Can_Get_Hit);

    const int hp = health().CurrentHp;
    // The blow comes from the held thug and would take 3 of the player's 20 points, so unchanged
    // health means that it was refused.
    fighters::DamageObject punch;
    punch.damage = 3;
    punch.inflictor = &thug.object();
    combat().Hit(punch);
    EXPECT_EQ(health().CurrentHp, hp) << "no hurt while holding";
}

TEST_F(PlayerSpecialTest, AGrabStepFollowedUpWithinTwoSecondsKeepsHoldingAndOneLeftAloneLetsGo) {
    EnemyAI& thug = thugAt(-1.0f);
    grabThug();
    tap(fighters::InputAction::GRABCOMBO);  // queues the next hit, played when the grab's Ready falls due
    EXPECT_TRUE(combat().continueGRABCOMBO);
    // The first step lasts 0.5 s, so at 0.55 s its end has passed and the queued step is playing.
    runFor(0.55);
    EXPECT_EQ(lastTrigger(), "GRABCOMBOHIT1");
    hitFrame();
    runFor(1.6);  // 2.15 s after the grab: its release finds a later step in progress
    EXPECT_TRUE(held(thug));
    EXPECT_EQ(gui().restored, 0);

    // The follow-up hit landed 0.55 s after the grab, so its own release falls due at about 2.55
    // s, and this wait ends at about 2.65 s.
    runFor(0.5);  // 2 s after the follow-up, which nothing followed
    EXPECT_FALSE(held(thug));
    EXPECT_TRUE(thug.Allowed_Grab);
    EXPECT_EQ(thug.enemyState, UNITSTATE::IDLE);
    EXPECT_TRUE(thugTriggered(thug, "Idle"));
    EXPECT_TRUE(thugTriggered(thug, "IDLE_TOVO_ENEMY"));
    EXPECT_EQ(gui().restored, 1);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    EXPECT_TRUE(combat().Can_Get_Hit) << "given back one physics step after the release";
    EXPECT_FALSE(stick().Stop_JoyStick_During_Grab);
}

TEST_F(PlayerSpecialTest, TheAutomaticReleaseCountsRealTimeAndComesEvenDuringALongGrabAnimation) {
    // With the step lasting 5 s, its normal end cannot be what lets the enemy go within this test.
    combat().GRABCOMBO[0].duration = 5.0f;  // the grab animation outlasts the hold
    EnemyAI& thug = thugAt(-1.0f);
    // At a quarter of the speed, 2.1 s of real time are about 0.53 s of game time. A hold counted
    // in game time would still be on at the second check.
    world().setTimeScale(0.25f);  // slow motion does not stretch the hold
    grabThug();
    runFor(1.9);
    EXPECT_TRUE(held(thug));
    runFor(0.2);
    EXPECT_FALSE(held(thug));
    EXPECT_EQ(state(), UNITSTATE::IDLE) << "the player leaves the grab animation too";
    EXPECT_TRUE(anim().isTriggerSet("idle_tovo"));
}

TEST_F(PlayerSpecialTest, JumpOrDefendDuringAGrabReleasesTheEnemyAtOnce) {
    // Both actions run in the same world, one after the other, so each round has to leave nothing
    // behind for the next.
    for (fighters::InputAction action : {fighters::InputAction::Jump, fighters::InputAction::Defend}) {
        SCOPED_TRACE(std::string(enumName(action)));
        EnemyAI& thug = thugAt(-1.0f);
        grabThug();
        ASSERT_TRUE(held(thug));
        // Sending the release without a press shows that either button state ends the grab.
        relay().OnTouchScreenInputEvent(action, fighters::BUTTONSTATE::RELEASE);
        EXPECT_FALSE(held(thug)) << "released or pressed alike";
        EXPECT_EQ(thug.enemyState, UNITSTATE::IDLE);
        EXPECT_FALSE(combat().Can_Get_Hit) << "the joystick routine waits for the physics step";
        // Two frames include at least one physics step, which the routine needs before it gives
        // the joystick and the player's hittable state back.
        frames(2);
        EXPECT_TRUE(combat().Can_Get_Hit);
        EXPECT_FALSE(stick().Stop_JoyStick_During_Grab);
        world().destroy(thug.object());
        // Waits past the two-second hold, so a release still pending from this round cannot reach
        // the next grab.
        runFor(3.0);
    }
}

TEST_F(PlayerSpecialTest, AGrabThatFindsNobodyGivesTheJoystickBackAndTheOpeningGrabEndsAtOnce) {
    // The street has no enemy here. The tap freezes the joystick before anyone knows whether the
    // grab will catch something, so the empty hit frame has to undo it.
    tap(fighters::InputAction::GRABCOMBO);
    EXPECT_TRUE(stick().Stop_JoyStick_During_Grab);
    hitFrame();
    EXPECT_FALSE(stick().Stop_JoyStick_During_Grab);
    EXPECT_TRUE(combat().Can_Get_Hit);
    EXPECT_EQ(state(), UNITSTATE::IDLE) << "a missed GRABCOMBOGRAB returns to idle";
    runFor(1.0);

    // GrabCombo and GRABCOMBO differ by more than their spelling: each has its own action, state
    // and attack record. The wait before this tap outlasts the 0.5 s of the first grab.
    tap(fighters::InputAction::GrabCombo);
    EXPECT_EQ(state(), UNITSTATE::GrabCombo);
    EXPECT_EQ(lastTrigger(), "GrabCombo");
    hitFrame();
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    EXPECT_TRUE(anim().isTriggerSet("idle_tovo"));
}

TEST_F(PlayerSpecialTest, TheFifthOpeningGrabHitKnocksTheEnemyDownAndGivesTheButtonsBack) {
    EnemyAI& thug = thugAt(-1.0f);
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        // The state check after this tap proves that the press was accepted, so the loop counts
        // five real hits.
        tap(fighters::InputAction::GrabCombo);
        ASSERT_EQ(state(), UNITSTATE::GrabCombo);
        hitFrame();
        if (hit == 1) {
            EXPECT_EQ(gui().removed, 1) << "the first hit takes hold";
            EXPECT_TRUE(held(thug));
        }
        if (hit < 5) {
            EXPECT_NE(thug.enemyState, UNITSTATE::KNOCKDOWN);
        }
        // The record lasts 0.3 s, so the extra 0.05 s lets the player become ready before the next
        // tap.
        runFor(0.35);
    }
    EXPECT_EQ(thug.enemyState, UNITSTATE::KNOCKDOWN);
    // A count of exactly one after five hits means that none of the first four gave the buttons
    // back.
    EXPECT_EQ(gui().restored, 1);
    EXPECT_FALSE(held(thug));
}

TEST_F(PlayerSpecialTest, TheGrabComboChainsFiveStepsAndItsKnockMakesThePlayerHittable) {
    thugAt(-1.0f);
    grabThug();
    std::vector<std::string> steps{lastTrigger()};
    for (int i = 0; i < 4; ++i) {
        tap(fighters::InputAction::GRABCOMBO);
        // Each step lasts 0.5 s, so waiting 0.55 s brings the queued step on and leaves the new
        // trigger to be read.
        runFor(0.55);
        steps.push_back(lastTrigger());
        // The last step gets no hit frame, so the player has to become hittable when the knock
        // begins and not when it lands.
        if (i < 3) {
            EXPECT_FALSE(combat().Can_Get_Hit);
            hitFrame();
        }
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"GRABCOMBOGRAB", "GRABCOMBOHIT1", "GRABCOMBOHIT2",
                                               "GRABCOMBOHIT1", "GRABCOMBOHIT3KNOCK"}));
    EXPECT_TRUE(combat().Can_Get_Hit) << "the knock-out hit opens the player again";
    // The combo stands at the fifth and last record, so there is no step left for this press to
    // queue.
    tap(fighters::InputAction::GRABCOMBO);
    EXPECT_FALSE(combat().continueGRABCOMBO) << "nothing queues after the last step";
}

// --- the magic kick --------------------------------------------------------------------------------

TEST_F(PlayerSpecialTest, TheMagicKickPosesTheEnemyAndItsEndEventGivesControlBack) {
    EnemyAI& thug = thugAt(-4.0f);
    // The template sets no particle object for the magic kick, so the scene's Aura is lent to the
    // thug for the later check that it is switched off.
    thug.Partical_For_Magic_Kick = world().find("Aura");
    tap(fighters::InputAction::MAGICKICK);
    EXPECT_EQ(state(), UNITSTATE::MAGICKICK);
    EXPECT_TRUE(anim().isTriggerSet("MAGICKICK"));
    EXPECT_TRUE(anim().applyRootMotion) << "the kick moves the player by its animation";
    // The grab's timed release is not started for a magic kick; the kick's end event gives control
    // back instead.
    EXPECT_FALSE(combat().isRoutineRunning("Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time"));

    world().send(hero(), "Set_Enemy_Pose_For_Magic_Kick");
    EXPECT_TRUE(held(thug));
    // The pose point is a child of the player at x = -0.9. The player is unmoved and unturned at
    // the origin, so the thug comes from -4 to -0.9 in the world.
    EXPECT_NEAR(thug.transform().position().x, -0.9f, 1e-4f) << "moved to the pose point";
    EXPECT_TRUE(thugTriggered(thug, "Grabed"));
    SceneObject* sparkle = world().find("Sparkle");
    SceneObject* point = world().find("MagicPoint");
    world().send(hero(), "Set_Enemy_POs_Magic_Kick");
    EXPECT_FALSE(sparkle->activeSelf());
    EXPECT_FALSE(thug.Partical_For_Magic_Kick->activeSelf());
    EXPECT_EQ(point->parent(), world().find("Rig"));

    // Both values are put into the state a grab leaves behind, so the checks show that the end
    // event resets them and not that they never changed.
    combat().Can_Get_Hit = false;
    stick().Stop_JoyStick_During_Grab = true;
    // This event goes to the model, where the animator sits, while the earlier ones went to the
    // hero. It has to reach the combat component from there as well.
    world().send(model(), "Reset_After_Magic_Kick");
    EXPECT_FALSE(anim().applyRootMotion);
    EXPECT_EQ(gui().restored, 1);
    EXPECT_FALSE(stick().Stop_JoyStick_During_Grab);
    EXPECT_TRUE(combat().Can_Get_Hit);
    // The kick's record lasts 0.8 s. The end event has already returned control, but the state
    // waits for this time to pass.
    runFor(0.85);
    EXPECT_EQ(state(), UNITSTATE::IDLE) << "Ready after the kick's duration";

    world().send(hero(), "Call_DOAttack");
    EXPECT_EQ(state(), UNITSTATE::IDLE) << "a frame later";
    frames(2);
    EXPECT_EQ(state(), UNITSTATE::MAGICKICK);
}

TEST_F(PlayerSpecialTest, MagicKickAndGrabComboAreRefusedDuringEachOtherAndDuringPunches) {
    for (UNITSTATE busy : {UNITSTATE::MAGICKICK, UNITSTATE::GRABCOMBO, UNITSTATE::PUNCH, UNITSTATE::KICK}) {
        SCOPED_TRACE(static_cast<int>(busy));
        // The busy state is written directly, with no attack behind it, so the state alone has to
        // make the combat refuse the button. The magic kick is the one pressed in all four rounds.
        setState(busy);
        tap(fighters::InputAction::MAGICKICK);
        EXPECT_EQ(state(), busy);
        EXPECT_EQ(lastTrigger(), "");
    }
}

// --- running attacks -------------------------------------------------------------------------------

TEST_F(PlayerSpecialTest, ARunningAttackButtonLetsAHeldEnemyGoAndStartsTheRunningRecord) {
    EnemyAI& thug = thugAt(-1.0f);
    grabThug();
    // Set by hand because the player is not really running; the attack has to clear it.
    anim().setBool("Run", true);
    tap(fighters::InputAction::runpunch);
    // No frame has passed since the tap, so the release happens within the press itself.
    EXPECT_FALSE(held(thug));
    EXPECT_EQ(lastTrigger(), "RunningPunch");
    EXPECT_EQ(state(), UNITSTATE::ATTACK);
    EXPECT_FALSE(anim().getBool("Run"));
    runFor(0.6);
    tap(fighters::InputAction::runKick1);
    EXPECT_EQ(lastTrigger(), "RunningKick");
    // The button was runKick1, but the input is recorded as a plain Kick.
    EXPECT_EQ(combat().lastAttackInput, fighters::InputAction::Kick);
}

// --- the instant power kill ------------------------------------------------------------------------

TEST_F(PlayerSpecialTest, WithNoPowerKillLeftTheButtonOpensTheShopAndDoesNothingElse) {
    setPowerKills(0);
    // An enemy is present so that the empty stock is what stops the kick. With no enemy at all,
    // the button kicks on the spot for free.
    thugAt(-6.0f);
    tap(fighters::InputAction::runkick);
    EXPECT_TRUE(world().find("Shop")->activeSelf());
    EXPECT_EQ(consumed(), 0);
    EXPECT_EQ(lastTrigger(), "");
    EXPECT_FALSE(combat().IS_Allow_Move);
}

TEST_F(PlayerSpecialTest, ASingleEnemyOffScreenIsNotChasedAndNothingIsSpent) {
    // This thug has a renderer and the street has no camera, so nothing sees it. The stock still
    // holds two, which leaves its being off screen as the reason for the refusal.
    thugAt(-6.0f, "Unseen");
    tap(fighters::InputAction::runkick);
    EXPECT_EQ(consumed(), 0);
    EXPECT_EQ(lastTrigger(), "");
    EXPECT_FALSE(combat().IS_Allow_Move);
    EXPECT_TRUE(combat().Can_Get_Hit);
}

TEST_F(PlayerSpecialTest, WithNoEnemyTheRunningKickIsMadeOnTheSpotForFree) {
    tap(fighters::InputAction::runkick);
    EXPECT_EQ(consumed(), 0);
    EXPECT_EQ(lastTrigger(), "RunningKick");
    EXPECT_EQ(state(), UNITSTATE::ATTACK);
    EXPECT_FALSE(combat().IS_Allow_Move);
}

TEST_F(PlayerSpecialTest, ThePowerKillRunsToTheEnemysKickPointTwoUnitsAFrameAndKicksThere) {
    EnemyAI& thug = thugAt(-7.0f);
    // thugAt leaves the AI on, and a walking thug would carry its kick point away during the
    // chase.
    thug.enableAI = false;
    frames(1);
    tap(fighters::InputAction::runkick);
    EXPECT_EQ(consumed(), 1);
    EXPECT_EQ(gui().removed, 1);
    EXPECT_TRUE(stick().Stop_JoyStick_During_Grab);
    EXPECT_FALSE(combat().Can_Get_Hit);
    ASSERT_EQ(combat().Dest_Pos.get(), world().find("Thug/Body/KickFrom"));
    EXPECT_TRUE(combat().IS_Allow_Move);
    EXPECT_EQ(combat().currentDirection, DIRECTION::Right) << "already facing it";

    // The goal is copied as a plain position, so the later distances do not depend on what
    // Dest_Pos holds after the arrival. The thug at -7 has its point 1.2 further on, at -5.8.
    const glm::vec3 goal = combat().Dest_Pos->transform().position();
    const float start = glm::distance(hero().transform().position(), goal);
    frames(1);
    EXPECT_NEAR(glm::distance(hero().transform().position(), goal), start - 2.0f, 0.05f);
    // From 5.8 the distance falls to 3.8 and 1.8, and the third frame arrives. The fourth leaves
    // room for the kick to start.
    frames(3);
    EXPECT_FALSE(combat().IS_Allow_Move);
    EXPECT_LT(glm::distance(hero().transform().position(), goal), 0.5f);
    EXPECT_EQ(lastTrigger(), "RunningKick");
    EXPECT_EQ(state(), UNITSTATE::ATTACK);
    EXPECT_FALSE(combat().Can_Get_Hit) << "still unhittable until the kick's events give it back";
}

TEST_F(PlayerSpecialTest, AmongSeveralEnemiesThePowerKillChasesTheLastLivingOneAndTurnsToIt) {
    thugAt(-7.0f).enableAI = false;
    // Created without thugAt, which would switch its AI on. It comes second and stands behind the
    // player, so choosing it shows both the order of choice and the turn.
    SceneObject* behind = world().instantiate("Thug", {6.0f, 0.0f, 0.0f});
    ASSERT_NE(behind, nullptr);
    behind->setName("Behind");
    frames(2);
    tap(fighters::InputAction::runkick);
    EXPECT_EQ(consumed(), 1);
    EXPECT_EQ(combat().Enemy_Selected.get(), behind);
    EXPECT_EQ(combat().currentDirection, DIRECTION::Left) << "turned round towards it";
    EXPECT_TRUE(combat().is_DirectionChanged);
    // The kick point lies at 6 + 1.2 = 7.2, which takes four frames at 2 units each; six leave
    // room for the kick.
    frames(6);
    EXPECT_FALSE(combat().IS_Allow_Move);
    EXPECT_EQ(combat().Enemy_Selected.get(), nullptr);
    EXPECT_EQ(lastTrigger(), "RunningKick");
    EXPECT_FALSE(combat().is_DirectionChanged) << "the kick's push takes the turn back";
}

// --- sliding a cornering enemy away ----------------------------------------------------------------

struct SlideCase {
    // Also becomes the suffix of the test's name, so it may hold letters and digits but no spaces.
    const char* name;
    DIRECTION otherFacing;  // the far enemy's facing
    // The near enemy's state when each of the two hits lands.
    UNITSTATE nearState;
    bool slides;
};

class WallSlideTest : public PlayerSpecialTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(WallSlideTest, ASecondHitWhileCorneredSlidesTheAttackingEnemyToTheWallPoint) {
    const SlideCase c = GetParam();
    // The player faces negative x, so this thug is behind him, between him and the back wall point
    // at x = 3, and the other one stands in front.
    EnemyAI& near = thugAt(2.0f);
    EnemyAI& far = thugAt(-9.0f);
    // With the AI off, the thugs stay where they are and the distances, facings and states written
    // below are not replaced by their own decisions.
    for (EnemyAI* e : {&near, &far}) e->enableAI = false;
    frames(1);
    near.Allow_Cross_Wall_Enemy = true;
    near.distance = 1.0f;
    near.currentDirection = DIRECTION::Left;
    near.enemyState = c.nearState;
    far.distance = 9.0f;
    far.currentDirection = c.otherFacing;

    fighters::DamageObject blow;
    blow.damage = 1;
    blow.inflictor = &near.object();
    // The first blow puts the player into HIT. The second then finds him already there, and that
    // is the one which may start the slide.
    combat().Hit(blow);
    ASSERT_EQ(state(), UNITSTATE::HIT);
    near.enemyState = c.nearState;  // the first hit found the player not yet in HIT
    combat().Hit(blow);
    EXPECT_EQ(combat().Move_Towards_Back, c.slides);
    if (!c.slides) return;
    EXPECT_EQ(combat().Enemy_Near_Player.get(), &near.object());
    EXPECT_EQ(near.enemyState, UNITSTATE::WALK);
    EXPECT_TRUE(thugTriggered(near, "Move_Wall"));

    const float x0 = near.transform().position().x;
    runFor(1.0);
    EXPECT_NEAR(near.transform().position().x, x0 + 0.2f, 0.03f) << "0.2 units a second towards x = 3";
    double waited = 1.0;
    // The slide should take about 4 s in all, so the limit of 6 s ends the loop if the enemy never
    // arrives.
    while (combat().Move_Towards_Back && waited < 6.0) {
        frames(1);
        waited += world().clock().frameTime;
    }
    // The slide ends at 2.8, which is 0.2 short of the wall point. Starting from 2 and with 0.2
    // already covered, 0.6 units remain, which take 3 s more.
    EXPECT_NEAR(waited, 1.0 + (2.8 - (x0 + 0.2)) / 0.2, 0.1) << "the whole way at 0.2 units a second";
    EXPECT_FALSE(near.enableAI);
    EXPECT_NEAR(near.transform().position().x, 2.8f, 0.05f);
    frames(3);
    EXPECT_TRUE(near.enableAI) << "fighting again 0.02 s after arriving";
    EXPECT_EQ(combat().Enemy_Near_Player.get(), nullptr);
}

// The first case slides. The other two each change one thing in it, the near enemy's state or the
// far enemy's facing, so a failure points to the condition that broke.
INSTANTIATE_TEST_SUITE_P(Cornered, WallSlideTest,
                         ::testing::Values(SlideCase{"Attacking", DIRECTION::Left, UNITSTATE::ATTACK, true},
                                           SlideCase{"NotAttacking", DIRECTION::Left, UNITSTATE::IDLE, false},
                                           SlideCase{"OneFacingAsThePlayer", DIRECTION::Right,
                                                     UNITSTATE::ATTACK, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace sb::test
