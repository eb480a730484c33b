/*
 * Checks how the camera components slow the game and give its speed back. A heavy hit lowers the
 * world's time scale, a delay in real time follows, and the end writes the scale from the settings
 * record, or 1 without a readable one. The tests watch that one shared scale while hits overlap, a
 * pause writes to it, or the camera is switched off. Two further tests cover the camera's
 * animation and the camera move, and the last reads the settings record directly. The world keeps
 * its scale and added sources between loads, so loops over cases reset the scale themselves.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/level/cam_controller.hpp"
#include "game/level/cam_slow_motion_delay.hpp"
#include "game/level/game_settings.hpp"

#include "tests/level/level_camera_fixture.hpp"

namespace sb::test {
namespace {

class SlowMotionTest : public LevelCameraTest {
  protected:
    // Loading replaces the scene, so references to the camera or its components must be fetched
    // again after each call.
    void startRig() {
        ASSERT_TRUE(load(cameraRig()));
        frames(1);
    }
    // The record is read from this path. It stays in the world's resources after a new scene is
    // loaded.
    void settings(const std::string& json) {
        world().resources().addSource("settings/GameSettings.settings.json", json);
    }
    float timeScale() { return world().timeScale(); }
};

TEST_F(SlowMotionTest, AHeavyHitSlowsTheGameForHalfARealSecondThenTheSettingsTimeScaleReturns) {
    struct Case {
        const char* what;
        const char* settings;  // null: no record
        float restored;
        const char* logged;
    };
    // The case without a record must stay first, because the records added by the later ones are
    // not removed again.
    const Case cases[] = {
        {"no record", nullptr, 1.0f, nullptr},
        {"the record's time scale", R"({"timeScale": 0.8, "framerate": 30})", 0.8f, nullptr},
        {"a record that does not read", R"({"timeScale": "fast"})", 1.0f,
         "settings/GameSettings.settings.json: /timeScale: expected a number, got the string \"fast\""},
    };
    for (const Case& c : cases) {
        if (c.settings) settings(c.settings);
        // The previous case leaves its own restored scale behind, 0.8 after the second one.
        world().setTimeScale(1.0f);
        startRig();
        // Capturing begins after the load, so the lines come from the slow motion alone. A missing
        // record must log nothing, a faulty one its path and field.
        LogCapture log;
        slowMotion().StartSlowMotionDelay(0.5f);
        EXPECT_FLOAT_EQ(timeScale(), 0.2f) << c.what;
        runFor(0.47);
        EXPECT_FLOAT_EQ(timeScale(), 0.2f) << c.what;
        runFor(0.02);
        EXPECT_FLOAT_EQ(timeScale(), c.restored) << c.what;
        EXPECT_FALSE(slowMotion().isSlowMotionRunning()) << c.what;
        if (c.logged) {
            EXPECT_TRUE(log.containsFragment(c.logged)) << c.what;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.what;
        }
    }
}

TEST_F(SlowMotionTest, TheDelayIsMeasuredInRealTimeWhileTheGameClockCrawls) {
    startRig();
    const double gameStart = world().clock().gameTime;
    slowMotion().StartSlowMotionDelay(0.5f);
    int slowFrames = 0;
    // The cap turns a slow motion that never ends into a failed count and not an endless loop.
    while (timeScale() != 1.0f && slowFrames < 1000) {
        frames(1);
        ++slowFrames;
    }
    EXPECT_EQ(slowFrames, 30);
    // Thirty frames of 1/60 s at a scale of 0.2 move the game clock by 0.1 s. Measured in game
    // time, the delay would have taken 150 frames.
    EXPECT_NEAR(world().clock().gameTime - gameStart, 0.5 * 0.2, 1e-6)
        << "half a second at a fifth of the speed";
}

TEST_F(SlowMotionTest, ASecondSlowMotionRestartsTheDelayFromTheLaterHit) {
    settings(R"({"timeScale": 0.9})");
    startRig();
    send(mainCamera(), "StartSlowMotionDelay", 0.5f);
    runFor(0.3);
    send(mainCamera(), "StartSlowMotionDelay", 0.5f);
    runFor(0.45);  // 0.75 s after the first hit: the first delay alone would have ended
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    // The second hit came at 0.3 s, so the end is due at 0.8 s. The checks stand at 0.75 s and
    // 0.81 s.
    runFor(0.06);
    EXPECT_FLOAT_EQ(timeScale(), 0.9f);
}

TEST_F(SlowMotionTest, TheLastWriterOfTheTimeScaleWins) {
    startRig();
    slowMotion().StartSlowMotionDelay(0.5f);
    world().setTimeScale(0.0f);  // the pause
    // The delay runs on at scale zero because it counts real time, so its end overwrites the
    // pause.
    runFor(0.55);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "the end of the slow motion writes after the pause";

    slowMotion().slowMotionTimeScale = 0.35f;
    slowMotion().StartSlowMotionDelay(0.5f);
    EXPECT_FLOAT_EQ(timeScale(), 0.35f);
    world().setTimeScale(0.0f);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f) << "the pause writes after the start";
}

TEST_F(SlowMotionTest, ACameraSwitchedOffMidwayDoesNotLeaveTheGameSlowed) {
    struct Case {
        const char* what;
        bool pauseFirst;
        bool disableOnly;
        // Expected right after the switch-off, and half a second later too, except for the
        // disabled component, whose delay has run out by then and restored 1.
        float after;
    };
    const Case cases[] = {
        {"object deactivated", false, false, 1.0f},
        {"object deactivated while paused: the pause stays", true, false, 0.0f},
        {"component disabled: the slow motion runs on", false, true, 0.2f},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, since the one before had its camera or component switched
        // off.
        startRig();
        SceneObject& cam = mainCamera();
        level::CamSlowMotionDelay& delay = slowMotion();
        delay.StartSlowMotionDelay(0.5f);
        runFor(0.1);
        if (c.pauseFirst) world().setTimeScale(0.0f);
        if (c.disableOnly)
            delay.setEnabled(false);
        else
            cam.setActive(false);
        EXPECT_FLOAT_EQ(timeScale(), c.after) << c.what;
        runFor(0.5);
        EXPECT_FLOAT_EQ(timeScale(), c.disableOnly ? 1.0f : c.after) << c.what;
        world().setTimeScale(1.0f);
    }

    // An inactive camera cannot run the delay, so it does not start one.
    startRig();
    level::CamSlowMotionDelay& delay = slowMotion();
    mainCamera().setActive(false);
    delay.StartSlowMotionDelay(0.5f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(delay.isSlowMotionRunning());

    // Leaving the scene mid-way does not slow the next one.
    startRig();
    slowMotion().StartSlowMotionDelay(0.5f);
    // No frame is run after this load, so the scale has to be restored while the old scene is
    // being left.
    ASSERT_TRUE(load(R"({"name": "Empty"})"));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(SlowMotionTest, TheEndOfTheCameraMoveSwitchesOffItsAnimator) {
    ASSERT_TRUE(load(R"({"name": "Main Camera", "components": [{"type": "Animator"},
        {"type": "CamSlowMotionDelay"}]})"));
    frames(1);
    SceneObject& cam = object("Main Camera");
    ASSERT_TRUE(cam.getComponent<Animator>()->enabled());
    send(cam, "End_Anim");
    EXPECT_FALSE(cam.getComponent<Animator>()->enabled());
    EXPECT_TRUE(cam.getComponent<level::CamSlowMotionDelay>()->enabled());

    // Without an animator there is nothing to switch off.
    ASSERT_TRUE(load(R"({"name": "Main Camera", "components": [{"type": "CamSlowMotionDelay"}]})"));
    frames(1);
    // Passes as long as the message is handled without failing, so there is nothing further to
    // compare.
    send(object("Main Camera"), "End_Anim");
}

TEST_F(SlowMotionTest, ACameraMoveHoldsTheGameAtAFifthForAsLongAsItIsActive) {
    ASSERT_TRUE(load(R"({"name": "Cutscene", "children": [
        {"name": "Move", "active": false, "components": [{"type": "CamController"}]}]})"));
    frames(1);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // Fetched through its parent because the child starts inactive.
    SceneObject& move = *object("Cutscene").findChild("Move");
    move.setActive(true);
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    // Another writer changes the scale, and one frame later it is 0.2 again: the camera move
    // writes it every frame, unlike the single write of a hit.
    world().setTimeScale(0.7f);
    frames(1);
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    move.setActive(false);
    // Returns to 1 and not to the 0.7 written in between.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST(GameSettingsRecord, ReadsEveryFieldAndRejectsNonsenseWithFileAndPath) {
    // This test has no fixture, so it registers the level types itself before loading a record.
    level::registerLevelTypes();
    World world;
    struct Case {
        const char* what;
        const char* json;
        const char* error;  // null: reads
    };
    // The unknown field differs from a real one only in the case of one letter, so names must
    // match exactly.
    const Case cases[] = {
        {"every field", R"({"timeScale": 0.5, "framerate": 30, "showFPSCounter": true, "MusicVolume": 0.1,
            "SFXVolume": 0.2})",
         nullptr},
        {"an unknown field", R"({"timescale": 1})", "/timescale: GameSettings has no field \"timescale\""},
        {"a negative time scale", R"({"timeScale": -1})",
         "/timeScale: expected a time scale of 0 or more, got"},
        {"no frame rate", R"({"framerate": 0})",
         "/framerate: expected a frame rate above 0, got the number 0"},
        {"not an object", R"([1, 2])", "expected an object with the fields of GameSettings"},
        {"not JSON", R"({"timeScale": )", "settings/GameSettings.settings.json"},
    };
    for (const Case& c : cases) {
        world.resources().addSource("settings/GameSettings.settings.json", c.json);
        std::vector<LoadError> errors;
        // Loaded by its bare name, which stands for the full path used in addSource above.
        auto settings = world.resources().load<level::GameSettings>("GameSettings", errors);
        if (!c.error) {
            ASSERT_TRUE(settings) << c.what;
            EXPECT_FLOAT_EQ(settings->timeScale, 0.5f);
            EXPECT_EQ(settings->framerate, 30);
            EXPECT_TRUE(settings->showFPSCounter);
            EXPECT_FLOAT_EQ(settings->MusicVolume, 0.1f);
            EXPECT_FLOAT_EQ(settings->SFXVolume, 0.2f);
            continue;
        }
        EXPECT_FALSE(settings) << c.what;
        std::string all;
        // Joined into one text, so the expected fragment may come from any of the errors.
        for (const auto& e : errors) all += e.text() + "\n";
        EXPECT_NE(all.find(c.error), std::string::npos) << c.what << ": " << all;
        EXPECT_NE(all.find("settings/GameSettings.settings.json"), std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace sb::test
