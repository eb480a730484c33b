// The level start: the paused start panel and the player's set-up on creation, the first frame's
// enemies and advertisement, the one-time tap, the level-1 hint, and the referee's countdown in real
// time until the player may move and the last created enemy fights.
#include "game/level/game_starter.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/input_manager.hpp"
#include "game/fighters/joy_stick_handler.hpp"
#include "game/fighters/player_movement.hpp"
#include "game/level/camera_follow.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/refree_controller.hpp"
#include "game/progression/pref_keys.hpp"

#include "tests/level/wave_fixture.hpp"

namespace sb::test {
namespace {

using level::game_starter;
using level::RefreeController;

// An enemy the referee can switch on: the stand-in's death plus the real decision loop.
constexpr const char* kFightingEnemy = R"({"name": "FightingEnemy", "tag": "Enemy", "components": [
    {"type": "PhysicsBody", "useGravity": false}, {"type": "CapsuleCollider"},
    {"type": "HealthSystem", "MaxHp": 10, "CurrentHp": 10}, {"type": "EnemyAI"}]})";

// Loads a whole level start that a test can look at right after loadLevel, when the starter's
// creation work is done, after the first frame, and after start_the_game. One test may call
// loadLevel several times: the world and its preferences carry over, while the scene's objects are
// new.
class GameStarterTest : public WaveSceneTest {
  protected:
    // Both templates are registered before any load, since the starter creates the player while
    // the scene loads and the wave system creates its enemies on the first frame.
    GameStarterTest() {
        world().resources().addSource("templates/StandInPlayer.json", kStandInPlayerTemplate);
        world().resources().addSource("templates/FightingEnemy.json", kFightingEnemy);
    }

    // The level scene's start: HUD panels, camera, wave system, referee with its four signs and
    // the starter. `starterFields` adds fields to the starter.
    bool loadLevel(int levelNumber, const std::string& starterFields = "") {
        // The level number is chosen before the load because creation already acts on it, as the
        // level-1 hint shows.
        chooseLevel(levelNumber);
        // PlayerPrefab has nothing at index 0 and StandInPlayer at index 1, so fighter 1 finds a
        // template and fighter 7 is past the end. starterFields is pasted behind the last field,
        // so it must be empty or begin with a comma. The signs are inactive children of the
        // referee, hence paths such as Referee/3.
        return load(levelStartObjects("FightingEnemy", {{2, {4}}, {2, {4}}}, R"(
                {"id": "info", "name": "Info", "active": false},
                {"id": "fight", "name": "FightingControls", "active": false},)") +
                    R"(,
            {"id": "vocals", "name": "Vocals", "active": false},
            {"id": "cut", "name": "CutScene", "active": false},
            {"id": "referee", "name": "Referee", "components": [
                {"type": "Animator", "controller": "level/referee"}, {"type": "RefreeController",
                "_GameStarter": "starter", "EnemyWaveSystem": "waves", "_3": "s3", "_2": "s2", "_1": "s1", "_Go": "go"}],
             "children": [{"id": "s3", "name": "3", "active": false}, {"id": "s2", "name": "2", "active": false},
                          {"id": "s1", "name": "1", "active": false}, {"id": "go", "name": "Go", "active": false}]},
            {"id": "starter", "name": "Starter", "position": [2, 0, 0], "components": [{"type": "game_starter",
                "level_start_panel": "startPanel", "ingame_panel": "ingame", "JoyStick": "joy",
                "Joy_Stick": "handler", "camera_obj": "rig", "EnemyWaveSystem": "waves", "info": "info",
                "vocals_sound": "vocals", "FightingControls": "fight", "Refree": "referee",
                "PlayerPrefab": [null, "StandInPlayer"])" +
                    starterFields + "}]}");
    }

    // The reference belongs to the scene now loaded; fetch it again after another loadLevel.
    game_starter& starter() { return component<game_starter>("Starter"); }
    // The lookup passes over inactive objects, so false means switched off or absent, and a
    // misspelt path would satisfy an EXPECT_FALSE.
    bool shown(const char* path) { return world().find(path) != nullptr; }
    PrefStore& prefs() { return world().system<PrefStore>(); }
    bool joystickUsable() { return component<fighters::Joy_Stick_Handler>("HUD/Handler").Can_Use_Joystick; }
    // Compares whole strings, so a call must be spelt as it was recorded, including parentheses
    // where it has them.
    int callsOf(const std::string& call) {
        return static_cast<int>(
            std::count(RecordingIngameGui::calls.begin(), RecordingIngameGui::calls.end(), call));
    }
};

TEST_F(GameStarterTest, CreationPausesBehindTheStartPanelAndSetsThePlayerUp) {
    ASSERT_TRUE(loadLevel(2));
    // No frame has run yet: everything checked down to the start count happens while the scene
    // loads.
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_TRUE(shown("HUD/StartPanel"));
    EXPECT_TRUE(shown("HUD/InGame"));
    EXPECT_TRUE(shown("HUD/FightingControls"));
    EXPECT_FALSE(joystickUsable());

    ASSERT_TRUE(starter().PlayerSpawned);
    EXPECT_EQ(starter().player.get(), starter().PlayerSpawned.get());
    EXPECT_EQ(starter().PlayerSpawned->transform().position(), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(prefs().getInt(progression::keys::Character_Selected), 1);
    EXPECT_NE(world().findObjectOfType<fighters::InputManager>(), nullptr);
    EXPECT_EQ(*level::GameManager::level_start_count, 1);

    // The first frame brings the camera, the joystick panel and the first group, and an interstitial
    // on every level but the first.
    frames(1);
    EXPECT_TRUE(shown("CameraRig"));
    EXPECT_TRUE(shown("HUD/JoyPanel"));
    // Two enemies are the first group alone; the second group is not out yet.
    EXPECT_EQ(livingEnemies().size(), 2u);
    EXPECT_EQ(callsOf("show_ad_without_date_checker()"), 1);
}

TEST_F(GameStarterTest, TheTapResumesTimeAsksTheRefereeAndASecondTapDoesNothing) {
    ASSERT_TRUE(loadLevel(2));
    frames(1);
    starter().start_the_game();
    EXPECT_EQ(world().timeScale(), 1.0f);
    EXPECT_FALSE(shown("HUD/StartPanel"));
    EXPECT_FALSE(shown("HUD/InGame"));
    // The tap hides the joystick panel although the joystick becomes usable; the panel is back
    // once the countdown ends.
    EXPECT_FALSE(shown("HUD/JoyPanel"));
    EXPECT_TRUE(shown("Vocals"));
    EXPECT_TRUE(joystickUsable());
    EXPECT_EQ(callsOf("Hide_Banner"), 1);

    // Time is stopped by hand so that a second tap that still acted would show as a scale of 1.
    world().setTimeScale(0.0f);
    starter().start_the_game();
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_EQ(callsOf("Hide_Banner"), 1);
}

TEST_F(GameStarterTest, LevelOneShowsTheHintOnlyTheFirstTimeAndNoInterstitial) {
    ASSERT_TRUE(loadLevel(1));
    EXPECT_TRUE(shown("HUD/Info"));
    EXPECT_EQ(prefs().getInt(progression::keys::info), 1);
    // The advertisement belongs to the first frame, so a frame must run before a count of 0 says
    // anything.
    frames(1);
    EXPECT_EQ(callsOf("show_ad_without_date_checker()"), 0);

    // The first load stored the info flag as 1 and the preferences outlast the scene, so the same
    // level now starts without the hint.
    ASSERT_TRUE(loadLevel(1));
    EXPECT_FALSE(shown("HUD/Info"));
    EXPECT_EQ(prefs().getInt(progression::keys::info), 1);

    ASSERT_TRUE(loadLevel(3));
    EXPECT_FALSE(shown("HUD/Info"));
}

TEST_F(GameStarterTest, AFighterWithoutATemplateIsReportedAndTheLevelStillStarts) {
    LogCapture log;
    // Stored before the load, because the fighter is picked during creation; the log is already
    // capturing for the same reason.
    prefs().setInt(progression::keys::character_sel_1, 7);
    ASSERT_TRUE(loadLevel(2));
    EXPECT_FALSE(starter().PlayerSpawned);
    EXPECT_TRUE(log.containsFragment("no player template for fighter 7"));
    frames(1);
    starter().start_the_game();
    EXPECT_EQ(world().timeScale(), 1.0f);
}

TEST_F(GameStarterTest, LevelOneWithItsScriptedSceneLeavesThePlayerToIt) {
    ASSERT_TRUE(loadLevel(1, R"(, "Is_CutScene": true, "CutScene": "cut")"));
    // With the scripted scene set, creation leaves out the player and the first frame brings
    // neither camera nor enemies; the tap then switches on the CutScene object.
    EXPECT_FALSE(starter().PlayerSpawned);
    frames(1);
    EXPECT_FALSE(shown("CameraRig"));
    EXPECT_TRUE(livingEnemies().empty());
    starter().start_the_game();
    EXPECT_TRUE(shown("CutScene"));
    EXPECT_EQ(world().timeScale(), 1.0f);
}

TEST_F(GameStarterTest, AFighterCreatedAfterTheScriptedSceneIsFollowedByTheRigAlreadyRunning) {
    ASSERT_TRUE(loadLevel(1, R"(, "Is_CutScene": true, "CutScene": "cut")"));
    // As in the level scene, the rig runs from the start and finds no fighter on its first frame.
    starter().camera_obj->setActive(true);
    frames(2);
    auto& follow = component<level::CameraFollow>("CameraRig");
    ASSERT_TRUE(follow.targets.empty());

    // Creates the postponed player. The rig's first frame is already past, so it has to find him
    // on a later one.
    starter().DoStarterAwakeThings();
    frames(1);
    ASSERT_EQ(follow.targets.size(), 1u);
    EXPECT_EQ(follow.targets[0].get(), starter().PlayerSpawned.get());
}

// The countdown waits real seconds: it takes the same 5 s whatever the time scale.
class CountdownTest : public GameStarterTest, public ::testing::WithParamInterface<float> {};

// Samples fall in the middle of each second, away from the moments of change: nothing at 0.5 s,
// then 3 at 1.5 s, 2 at 2.5 s, 1 at 3.5 s and Go at 4.5 s.
TEST_P(CountdownTest, ThreeTwoOneGoInRealSecondsThenThePlayerMovesAndTheLastEnemyFights) {
    ASSERT_TRUE(loadLevel(2));
    frames(1);
    starter().start_the_game();
    // Set after the tap, which puts the scale back to 1 and would undo it.
    world().setTimeScale(GetParam());
    component<RefreeController>("Referee").Call321();

    const char* signs[] = {"Referee/3", "Referee/2", "Referee/1", "Referee/Go"};
    runFor(0.5);
    for (const char* sign : signs) EXPECT_FALSE(shown(sign)) << sign;
    for (int i = 0; i < 4; ++i) {
        runFor(1.0);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(shown(signs[j]), i == j) << "second " << i + 1 << ", " << signs[j];
        EXPECT_FALSE(starter().PlayerSpawned->getComponent<fighters::PlayerMovement>()->enabled());
    }
    // 4.5 s plus 0.55 s is 5.05 s, just past the end of the countdown.
    runFor(0.55);
    for (const char* sign : signs) EXPECT_FALSE(shown(sign)) << sign;
    EXPECT_TRUE(starter().PlayerSpawned->getComponent<fighters::PlayerMovement>()->enabled());
    EXPECT_TRUE(shown("HUD/InGame"));
    EXPECT_TRUE(shown("HUD/JoyPanel"));

    auto& waves = component<level::EnemyWave_System>("Waves");
    // One enemy fights at first: the one the wave system still holds in EnemySpawned. The other of
    // the pair keeps its AI off.
    for (SceneObject* enemy : livingEnemies())
        EXPECT_EQ(enemy->getComponent<fighters::EnemyAI>()->enableAI, enemy == waves.EnemySpawned.get())
            << enemy->name();
}

TEST_F(GameStarterTest, TheTapMakesTheRefereeSignalAndTheFightStartsAboutFiveSecondsLater) {
    ASSERT_TRUE(loadLevel(2));
    frames(1);
    starter().start_the_game();
    auto* movement = starter().PlayerSpawned->getComponent<fighters::PlayerMovement>();
    // Nothing calls Call321 here, so the referee's own signal has to. Movement is still off at 5.0
    // s and on at 5.3 s, which leaves the signal at most 0.3 s after the tap.
    runFor(1.5);
    EXPECT_TRUE(shown("Referee/3"));
    runFor(3.5);
    EXPECT_FALSE(movement->enabled());
    runFor(0.3);
    EXPECT_TRUE(movement->enabled());
    EXPECT_FALSE(shown("Referee/Go"));
}

// Scale 0 would hold a countdown in game time for ever, and 0.2 would stretch its 5 s to 25 s.
INSTANTIATE_TEST_SUITE_P(TimeScales, CountdownTest, ::testing::Values(1.0f, 0.0f, 0.2f));

}  // namespace
}  // namespace sb::test
