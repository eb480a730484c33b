// The scripted opening of level 1: the running character's jump, markers and wall runs, the second
// character's landing, and the fade object that hands over to the normal level start; also the
// pushing component that sends a crowding enemy past the player.
#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/fighter_types.hpp"
#include "game/fighters/joy_stick_handler.hpp"
#include "game/fighters/player_movement.hpp"
#include "game/fighters/unit_state.hpp"
#include "game/level/cut_scene_controller.hpp"
#include "game/level/cutscenetemp.hpp"
#include "game/level/fader_controller.hpp"
#include "game/level/game_starter.hpp"
#include "game/level/make_enemy_move_other_side.hpp"
#include "game/level/refree_controller.hpp"

#include "tests/level/wave_fixture.hpp"

namespace sb::test {
namespace {

using level::CutSceneController;

// The running character with its model child, the wall targets, the end point, the fade object and
// one trigger marker per tag the run reacts to.
std::string runScene(bool allowed) {
    // The runner refers to itself by id as both player and animator. The markers lie 50 units
    // below, out of the runner's way, because the tests hand them to the controller directly. The
    // fader starts inactive, so finding it later proves that something switched it on.
    return std::string(R"(
        {"id": "runner", "name": "Runner", "position": [0, 0, 0], "components": [
            {"type": "PhysicsBody", "useGravity": true}, {"type": "CapsuleCollider"},
            {"type": "Animator"},
            {"type": "CutSceneController", "IS_CutScene_Allowed": )") +
           (allowed ? "true" : "false") + R"(, "Player": "runner", "Player_Animator": "runner",
             "FirstSidewall": "leftWall", "SecondSideWall": "rightWall", "End": "end", "Fader": "fader",
             "jumpForce": 6, "runSpeed": 4}],
         "children": [{"name": "Model", "components": [{"type": "AnimatorScript"}]}]},
        {"id": "leftWall", "name": "LeftWall", "position": [-10, 0, 0]},
        {"id": "rightWall", "name": "RightWall", "position": [10, 0, 0]},
        {"id": "end", "name": "End", "position": [0, 0, 20]},
        {"id": "fader", "name": "Fader", "active": false},
        {"name": "ColForce", "tag": "ColForce", "position": [0, -50, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "SecondJumpPoint", "tag": "SecondJumpPoint", "position": [0, -50, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "NextJump", "tag": "NextJump", "position": [0, -50, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "JumpToGamePlay", "tag": "JumpToGamePlay", "position": [0, -50, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]})";
}

// Works on the runner's own components, so tests can set its flags and velocity before a marker
// and read them right after.
class CutSceneTest : public WaveSceneTest {
  protected:
    CutSceneController& run() { return component<CutSceneController>("Runner"); }
    PhysicsBody& body() { return component<PhysicsBody>("Runner"); }
    // Calls the trigger handler with the marker's collider, so no physical contact is needed and
    // the outcome can be read without stepping a frame.
    void enter(const char* marker) { run().onTriggerEnter(*object(marker).getComponent<Collider>()); }
    glm::vec3 where() { return object("Runner").transform().position(); }
};

TEST_F(CutSceneTest, AnAllowedSceneJumpsOnCreationAndAForbiddenOneWaitsForItsMarkers) {
    ASSERT_TRUE(load(runScene(true)));
    // Read before any frame runs, as gravity is on for this body and would soon change the jump's
    // speed of 6.
    EXPECT_EQ(body().velocity, glm::vec3(0.0f, 6.0f, 0.0f));

    ASSERT_TRUE(load(runScene(false), "forbidden"));
    EXPECT_EQ(body().velocity, glm::vec3(0.0f));
    // The marker still works with the scene forbidden, so the permission holds back only the jump
    // made on creation.
    enter("NextJump");
    EXPECT_TRUE(run().MoveTowardsRightWall);
}

TEST_F(CutSceneTest, TheSecondJumpPointActsOnceOnly) {
    ASSERT_TRUE(load(runScene(false)));
    // Set by hand, as nothing in this scene gives the runner a ground to stand on.
    run().On_Ground = true;
    enter("SecondJumpPoint");
    EXPECT_FALSE(run().On_Ground);
    EXPECT_TRUE(run().OnceSecondJump);
    EXPECT_EQ(body().velocity, glm::vec3(0.0f, 8.0f, 4.0f));

    // Values no jump would leave behind, and On_Ground raised again: if the marker acted a second
    // time, both the velocity and the flag would show it.
    body().velocity = glm::vec3(1.0f, 2.0f, 3.0f);
    run().On_Ground = true;
    enter("SecondJumpPoint");
    EXPECT_TRUE(run().On_Ground);
    EXPECT_EQ(body().velocity, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(CutSceneTest, TheForceMarkerSetsTheDepthSpeedAndKeepsTheRest) {
    ASSERT_TRUE(load(runScene(false)));
    // Three different speeds make it plain which one is replaced: z goes from 9 to 2, while x and
    // the falling speed in y stay.
    body().velocity = glm::vec3(1.0f, -2.0f, 9.0f);
    enter("ColForce");
    EXPECT_EQ(body().velocity, glm::vec3(1.0f, -2.0f, 2.0f));
}

TEST_F(CutSceneTest, TheWallRunEventSendsTheRunnerTowardsTheRightWallRolled) {
    ASSERT_TRUE(load(runScene(false)));
    // There is no floor in the scene, so with gravity on the runner would drop during the run.
    body().useGravity = false;
    frames(1);
    // The event goes to the model child, which carries the AnimatorScript, and the flag has to
    // appear on the controller of its parent.
    world().send(object("Runner/Model"), "GoToNextWall");
    EXPECT_TRUE(run().MoveTowardsRightWall);
    runFor(1.0);
    // After one second the runner is about halfway to the wall at x 10. The tolerance of 0.2
    // allows for a little over two frames of travel, each 5 / 60 = 0.083.
    EXPECT_NEAR(where().x, 5.0f, 0.2f);  // five units a second
    // The roll is looked for on the model and not on the runner, whose transform carries the body
    // and its collider.
    const glm::quat roll = object("Runner/Model").transform().localRotation();
    EXPECT_GT(glm::degrees(glm::eulerAngles(roll).z), 10.0f);
}

TEST_F(CutSceneTest, TheFinalLeapHeadsForTheEndAndShowsTheFaderOneSecondLater) {
    ASSERT_TRUE(load(runScene(false)));
    body().useGravity = false;
    frames(1);
    enter("JumpToGamePlay");
    EXPECT_TRUE(run().ISEnd);
    // The two waits bracket the one-second delay: at 0.9 s the fader must still be hidden, at 1.1
    // s it must be shown.
    runFor(0.9);
    EXPECT_GT(where().z, 3.0f);
    // The fader has been in the scene since loading, so a null here means inactive: find() passes
    // over switched-off objects.
    EXPECT_EQ(world().find("Fader"), nullptr);
    runFor(0.2);
    // The leap ends in the same stretch in which the fader appears, so the runner is no longer
    // driven towards the end point.
    EXPECT_FALSE(run().ISEnd);
    EXPECT_NE(world().find("Fader"), nullptr);
}

TEST_F(CutSceneTest, TheSecondCharacterGetsABodyAtTheLastWallAndBringsTheFaderOnLanding) {
    // The second character is loaded without a PhysicsBody on purpose, because touching the last
    // wall is what has to add one.
    ASSERT_TRUE(load(R"(
        {"name": "Second", "components": [{"type": "CapsuleCollider"}, {"type": "cutscenetemp", "Fader": "fader"}]},
        {"name": "LastWall", "tag": "LastWall", "position": [0, -50, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "Ground", "tag": "lastground", "position": [0, -1.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"id": "fader", "name": "Fader", "active": false})"));
    frames(1);
    auto& second = component<level::cutscenetemp>("Second");
    second.onTriggerEnter(*object("LastWall").getComponent<Collider>());
    auto* body = object("Second").getComponent<PhysicsBody>();
    // Asserted and not just expected, since the next line reads through the pointer.
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->freezeRotation);
    // The ground is a box of height 1 centred at y -1.5, so its top is at -1. It is the landing on
    // this tagged object that has to bring the fader.
    runFor(1.5);  // falls onto the ground
    EXPECT_NE(world().find("Fader"), nullptr);
}

// ---- the hand-over to the normal level start ----

class ScriptedOpeningTest : public WaveSceneTest {
  protected:
    ScriptedOpeningTest() {
        // The template has to be registered before a scene is loaded, because the starter's
        // PlayerPrefab refers to it by name.
        world().resources().addSource("templates/StandInPlayer.json", kStandInPlayerTemplate);
    }

    bool loadLevelOne() {
        chooseLevel(1);
        // The ids rig, waves, ingame, joy, handler and startPanel are used but not defined here,
        // so levelStartObjects has to supply them. The added text opens with a comma because it
        // continues that list. The fade, the cut scene and the starter share these ids, which is
        // how the fade can do the hand-over.
        return load(levelStartObjects("StandInEnemy", {{2, {2}}}) + R"(,
            {"id": "cut", "name": "CutScene", "active": false},
            {"id": "fader", "name": "Fader", "active": false, "components": [{"type": "FaderController",
                "Camera_OBJ": "rig", "_GameStarter": "starter", "CutSCene": "cut", "ingAMEpANEL": "ingame",
                "JoyStick": "joy", "EnemyWaveSystem": "waves"}]},
            {"id": "referee", "name": "Referee", "components": [
                {"type": "RefreeController", "_GameStarter": "starter", "EnemyWaveSystem": "waves"}]},
            {"id": "starter", "name": "Starter", "position": [2, 0, 0], "components": [{"type": "game_starter",
                "level_start_panel": "startPanel", "ingame_panel": "ingame", "JoyStick": "joy",
                "Joy_Stick": "handler", "camera_obj": "rig", "EnemyWaveSystem": "waves", "Refree": "referee",
                "CutScene": "cut", "Is_CutScene": true, "PlayerPrefab": [null, "StandInPlayer"]}]})");
    }
    // True only for an active object, since find() does not return inactive ones.
    bool shown(const char* path) { return world().find(path) != nullptr; }
    level::game_starter& starter() { return component<level::game_starter>("Starter"); }
};

TEST_F(ScriptedOpeningTest, TheFadeObjectStartsTheNormalLevelOnlyThroughItsAnimationEvent) {
    ASSERT_TRUE(loadLevelOne());
    frames(1);
    EXPECT_FALSE(starter().PlayerSpawned);
    EXPECT_FALSE(shown("Waves"));
    // With Is_CutScene set, starting the game shows the cut scene and spawns no player yet. Time
    // has to run at normal speed for the scripted part to play.
    starter().start_the_game();
    EXPECT_TRUE(shown("CutScene"));
    EXPECT_EQ(world().timeScale(), 1.0f);

    // Shown by the run's last leap, the fade alone starts nothing.
    SceneObject& fader = anyObject("Fader");
    // Reached through anyObject because the fader is still inactive and find() would not return
    // it.
    fader.setActive(true);
    // Two seconds give a start triggered by mere activation every chance to happen before its
    // absence is checked.
    runFor(2.0);
    EXPECT_FALSE(starter().PlayerSpawned);
    EXPECT_EQ(living(), 0);

    // One event does the whole hand-over within the call: the cut scene goes, the player is
    // spawned, and the camera rig, joystick and in-game panel appear, all checked before another
    // frame runs.
    world().send(fader, "DOStarterThings");
    EXPECT_FALSE(shown("CutScene"));
    ASSERT_TRUE(starter().PlayerSpawned);
    EXPECT_TRUE(shown("CameraRig"));
    EXPECT_TRUE(shown("HUD/JoyPanel"));
    EXPECT_TRUE(shown("HUD/InGame"));
    EXPECT_TRUE(component<fighters::Joy_Stick_Handler>("HUD/Handler").Can_Use_Joystick);
    // The player is there at once, but the two enemies of the first wave are counted only after a
    // further frame.
    frames(1);
    EXPECT_EQ(living(), 2);

    // Hiding the fade is an event of its own, separate from the one that starts the level.
    world().send(fader, "OFFADER");
    EXPECT_FALSE(fader.activeSelf());

    // The countdown then lets the player move, as in every level start.
    component<level::RefreeController>("Referee").Call321();
    // Movement is checked only after the countdown has had 5.1 s to run, as the player is not free
    // to move before it ends.
    runFor(5.1);
    EXPECT_TRUE(starter().PlayerSpawned->getComponent<fighters::PlayerMovement>()->enabled());
}

// ---- pushing a crowding enemy past the player ----

TEST_F(CutSceneTest, TwoEnemiesCrowdingFromOneSideSendTheFirstToTheFrontWallAndWakeItThere) {
    // Both enemies stand on the same side of the player, at 1 and 1.4, and within the attack range
    // of 1.5, which is what makes them a crowd. The walls lie 3 units away on either side.
    ASSERT_TRUE(load(R"(
        {"id": "player", "name": "Player", "tag": "Player", "components": [
            {"type": "UnitState", "Front_Wall_Pos": "front", "Back_Wall_Pos": "back"},
            {"type": "MakeEnemy_MoveOther_Side", "speed": 4}]},
        {"id": "front", "name": "Front", "position": [-3, 0, 0]},
        {"id": "back", "name": "Back", "position": [3, 0, 0]},
        {"name": "First", "tag": "Enemy", "position": [1, 0, 0], "components": [
            {"type": "EnemyAI", "attackRangeDistance": 1.5, "enableAI": true}]},
        {"name": "Second", "tag": "Enemy", "position": [1.4, 0, 0], "components": [
            {"type": "EnemyAI", "attackRangeDistance": 1.5, "enableAI": true}]})"));
    frames(1);
    auto& push = component<level::MakeEnemy_MoveOther_Side>("Player");
    push.Check_For_Move();
    ASSERT_EQ(push.Enemies_On_Scrren.size(), 2u);
    // Taken from the component's own list and not by name, so the test does not depend on which
    // enemy is found first.
    SceneObject& first = *push.Enemies_On_Scrren[0];
    // The pushed enemy's AI is off for the whole way, leaving its walk to the push alone.
    EXPECT_FALSE(first.getComponent<fighters::EnemyAI>()->enableAI);
    EXPECT_EQ(first.getComponent<fighters::EnemyActions>()->enemyState, fighters::UNITSTATE::WALK);
    ASSERT_TRUE(push.Move_Towards_Front || push.Move_Towards_Back);
    // The wall is read from the flag that was set, so the distance check below fits whichever side
    // was chosen.
    const glm::vec3 target = object(push.Move_Towards_Front ? "Front" : "Back").transform().position();

    // Both flags falling marks the arrival. The limit of 240 frames, four seconds, ends the loop
    // if that never happens.
    for (int i = 0; i < 240 && (push.Move_Towards_Front || push.Move_Towards_Back); ++i) {
        // The test calls Move() itself, once before each frame, to carry the enemy along.
        push.Move();
        frames(1);
    }
    EXPECT_LT(glm::distance(first.transform().position(), target), 0.2f);
    // Arrival alone does not wake the enemy. Its AI comes back after a short delay, which the 0.35
    // s below has to cover.
    EXPECT_FALSE(first.getComponent<fighters::EnemyAI>()->enableAI);
    runFor(0.35);
    EXPECT_TRUE(first.getComponent<fighters::EnemyAI>()->enableAI);
}

}  // namespace
}  // namespace sb::test
