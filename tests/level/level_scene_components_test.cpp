// The level scene's small components: the named-screen menu manager and its fader, the kill volume
// and its level restart, the level initialiser and the leapfrogging floor.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"

#include "game/fighters/input_manager.hpp"
#include "game/level/kill_box.hpp"
#include "game/level/level_init.hpp"
#include "game/level/tiling_floor_trigger.hpp"
#include "game/level/ui_fader.hpp"
#include "game/level/ui_manager.hpp"

#include "tests/level/level_scene_fixture.hpp"

namespace sb::test {
namespace {

using level::UIFader;
using level::UIManager;

// The menu manager with three screens (one of them missing its object) and its fader.
std::string menuScene(const std::string& inputType) {
    // Two entries are incomplete on purpose: Gone names no object, and TouchScreenControls leaves
    // out showTouchControls. The fader is a child of UI, so it goes wherever the manager's object
    // goes.
    std::string scene = R"(
        {"name": "UI", "components": [{"type": "UIManager", "UI_fader": "fader", "UIMenus": [
            {"UI_Name": "HUD", "UI_Gameobject": "hud", "showTouchControls": true},
            {"UI_Name": "Pause", "UI_Gameobject": "pause", "showTouchControls": false},
            {"UI_Name": "TouchScreenControls", "UI_Gameobject": "touch"},
            {"UI_Name": "Gone"}]}],
         "children": [
            {"id": "hud", "name": "HUD"}, {"id": "pause", "name": "Pause"}, {"id": "touch", "name": "Touch"},
            {"id": "fader", "name": "Fader", "components": [{"type": "Image"}, {"type": "UIFader", "img": "fader"}]}]})";
    // An empty inputType leaves the input manager out altogether. The added text begins with a
    // comma because the result is pasted into the scene's list of root objects.
    if (!inputType.empty())
        scene += R"(, {"name": "Input", "components": [{"type": "InputManager", "inputType": ")" + inputType +
                 R"("}]})";
    return scene;
}

class UIManagerTest : public LevelSceneTest {
  protected:
    // Searches by type, which also finds the manager once it has moved to the persistent scene. A
    // scene with the manager must have been loaded first, as the result is dereferenced unchecked.
    UIManager& menus() { return *world().findObjectOfType<UIManager>(); }
    bool shown(const char* path) { return world().find(path) != nullptr; }
};

TEST_F(UIManagerTest, StartsWithEveryScreenHiddenAndSurvivesTheNextLoad) {
    // Capturing starts before the load so that the report about the entry without an object is
    // caught whether it comes at creation or on the first frame.
    LogCapture log;
    ASSERT_TRUE(load(menuScene("TOUCHSCREEN")));
    frames(1);
    EXPECT_FALSE(shown("UI/HUD"));
    EXPECT_FALSE(shown("UI/Pause"));
    EXPECT_FALSE(shown("UI/Touch"));
    EXPECT_TRUE(log.contains("Null ref found in UI with name: Gone"));

    // The second scene has no menu manager of its own, so the one found afterwards can only be the
    // first, kept alive in the persistent scene.
    ASSERT_TRUE(load(R"({"name": "Other"})", "other"));
    frames(1);
    ASSERT_NE(world().findObjectOfType<UIManager>(), nullptr);
    EXPECT_EQ(&menus().object().scene(), &world().persistentScene());
}

TEST_F(UIManagerTest, ShowMenuShowsOneScreenByNameAndLogsAnUnknownOne) {
    ASSERT_TRUE(load(menuScene("TOUCHSCREEN")));
    frames(1);
    menus().ShowMenu("Pause");
    EXPECT_TRUE(shown("UI/Pause"));
    // Showing a screen also hides the one shown before; no CloseMenu is needed in between.
    menus().ShowMenu("HUD");
    EXPECT_TRUE(shown("UI/HUD"));
    EXPECT_FALSE(shown("UI/Pause"));
    menus().CloseMenu("HUD");
    EXPECT_FALSE(shown("UI/HUD"));

    LogCapture log;
    // Gone is in the list but has no object to show, so it gets the same message as a name that is
    // not listed.
    menus().ShowMenu("Gone");
    menus().ShowMenu("Nowhere");
    EXPECT_TRUE(log.contains("no menu found with name: Gone"));
    EXPECT_TRUE(log.contains("no menu found with name: Nowhere"));
}

// The touch controls follow the shown screen only when the input manager uses the touch screen.
struct TouchCase {
    const char* inputType;  // "" for no input manager
    const char* screen;
    bool touchShown;
};

class TouchControlsTest : public UIManagerTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchControlsTest, FollowTheShownScreen) {
    const TouchCase c = GetParam();
    // Both input types load as TOUCHSCREEN; the empty one loads without an input manager. KEYBOARD
    // is set below, after the first frame, which would otherwise overwrite it, and before
    // ShowMenu, which decides about the touch controls.
    ASSERT_TRUE(load(menuScene(*c.inputType ? "TOUCHSCREEN" : "")));
    frames(1);
    // The input manager takes the touch screen on its first frame; another type comes later.
    if (std::string_view(c.inputType) == "KEYBOARD")
        world().findObjectOfType<fighters::InputManager>()->inputType = fighters::INPUTTYPE::KEYBOARD;
    menus().ShowMenu(c.screen);
    EXPECT_EQ(shown("UI/Touch"), c.touchShown) << c.inputType << " " << c.screen;
}

// Pause hides the controls by its own flag, and the keyboard hides them although HUD asks for
// them. TouchScreenControls is visible because it is itself the screen being shown. Without an
// input manager the controls stay hidden.
INSTANTIATE_TEST_SUITE_P(Rule, TouchControlsTest,
                         ::testing::Values(TouchCase{"TOUCHSCREEN", "HUD", true},
                                           TouchCase{"TOUCHSCREEN", "Pause", false},
                                           TouchCase{"TOUCHSCREEN", "TouchScreenControls", true},
                                           TouchCase{"KEYBOARD", "HUD", false}, TouchCase{"", "HUD", false}));

TEST_F(UIManagerTest, ShowingAScreenFadesInAfterADelayEvenWhilePaused) {
    ASSERT_TRUE(load(menuScene("TOUCHSCREEN")));
    frames(1);
    // Game time stands still from here on, so the fade can only advance in real time.
    world().setTimeScale(0.0f);
    menus().ShowMenu("Pause");
    Image& image = *world().find("UI/Fader")->getComponent<Image>();
    EXPECT_TRUE(image.enabled());
    runFor(0.25);
    // Still fully black at 0.25 s: the blend waits for a delay of 0.3 s. At 0.35 s an even blend
    // has done a tenth of its 0.5 s, giving an alpha of about 0.9, and by 0.85 s it is over.
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    runFor(0.1);  // 0.05 s into the 0.5 s blend
    EXPECT_LT(image.color.a, 1.0f);
    EXPECT_GT(image.color.a, 0.8f);
    runFor(0.5);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    EXPECT_FALSE(image.enabled());
}

TEST_F(UIManagerTest, AFadeOutBlacksTheScreenAndLeavesItShown) {
    ASSERT_TRUE(load(menuScene("")));
    frames(1);
    auto& fader = *world().find("UI/Fader")->getComponent<UIFader>();
    Image& image = *fader.object().getComponent<Image>();
    // Switched off first, so that finding it enabled afterwards proves the fade turned it on.
    image.setEnabled(false);
    // A one-second fade with no delay: alpha starts at 0, is about 0.5 halfway and stays at 1.
    // Unlike a fade in, it leaves the image enabled at the end, or the black would vanish.
    fader.Fade(UIFader::FadeOut, 1.0f, 0.0f);
    EXPECT_TRUE(image.enabled());
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    runFor(0.5);
    EXPECT_NEAR(image.color.a, 0.5f, 0.04f);
    runFor(0.6);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    EXPECT_TRUE(image.enabled());
    EXPECT_FALSE(fader.isFading());
}

// The kill volume below the street and a body falling into it.
std::string killScene(const char* tag, bool restartOnPlayer, bool restartOnEnemy) {
    // The volume is 2 high and centred at -5, so its top is at -4. The ball's lower edge starts at
    // -0.5 and, without gravity, moves at a steady 10 units a second, so it touches after 3.5
    // units, or 0.35 s. Marker stays clear of the volume and serves to detect a reload.
    return std::string(R"(
        {"name": "KillZone", "position": [0, -5, 0], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [20, 2, 20]},
            {"type": "KillBox", "RestartOnPlayerKill": )") +
           (restartOnPlayer ? "true" : "false") + R"(, "RestartOnEnemyKill": )" +
           (restartOnEnemy ? "true" : "false") +
           R"(}]},
        {"name": "Faller", "tag": ")" +
           tag + R"(", "components": [
            {"type": "PhysicsBody", "useGravity": false, "velocity": [0, -10, 0]},
            {"type": "SphereCollider", "radius": 0.5}]},
        {"name": "Marker"})";
}

struct KillCase {
    const char* tag;
    bool restartOnPlayer;
    bool restartOnEnemy;
    bool restarts;
};

class KillBoxTest : public LevelSceneTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillBoxTest, DestroysWhatFallsInAndRestartsTheLevelWhenSet) {
    const KillCase c = GetParam();
    ASSERT_TRUE(load(killScene(c.tag, c.restartOnPlayer, c.restartOnEnemy)));
    object("Marker").setName("Touched");  // a reload brings back the authored name
    runFor(0.5);                          // falls 4 units into the volume within 0.4 s
    EXPECT_EQ(world().find("Faller"), nullptr) << c.tag;
    // The restart is delayed, so the reload gets another second before the marker is checked.
    // Without a restart the renamed object is still there; with one, only the authored name
    // exists.
    runFor(1.0);
    EXPECT_EQ(world().find("Marker") != nullptr, c.restarts) << c.tag;
    EXPECT_EQ(world().find("Touched") == nullptr, c.restarts) << c.tag;
}

// Each restart flag answers to its own tag: a player's fall ignores the enemy flag and the
// reverse. An untagged body is destroyed too, but restarts nothing even with both flags set.
INSTANTIATE_TEST_SUITE_P(Victims, KillBoxTest,
                         ::testing::Values(KillCase{"Player", true, false, true},
                                           KillCase{"Player", false, true, false},
                                           KillCase{"Enemy", false, true, true},
                                           KillCase{"Enemy", true, false, false},
                                           KillCase{"Untagged", true, true, false}));

TEST_F(LevelSceneTest, TheKillVolumeFadesOutThroughTheMenuManagerBeforeTheReload) {
    // Both scenes share one load, so the kill volume finds a menu manager and can fade out before
    // restarting.
    ASSERT_TRUE(load(menuScene("") + "," + killScene("Player", true, false)));
    Image& image = *world().find("UI/Fader")->getComponent<Image>();
    object("Marker").setName("Touched");
    runFor(0.5);
    ASSERT_EQ(world().find("Faller"), nullptr);
    EXPECT_GT(image.color.a, 0.0f);
    EXPECT_TRUE(world().find("UI")->getComponent<UIManager>()->UI_fader->isFading());
    // The old level is still running under its renamed marker: the reload waits while the fade is
    // in progress.
    EXPECT_EQ(world().find("Marker"), nullptr);
    runFor(1.0);
    EXPECT_NE(world().find("Marker"), nullptr);  // the reloaded level
    // The first manager survives the reload and the reloaded scene authors another, so a count of
    // one shows that the two do not pile up.
    EXPECT_EQ(world().findObjectsOfType<UIManager>().size(), 1u);
}

// The level initialiser with the settings record and the templates it may create.
class LevelInitTest : public LevelSceneTest {
  protected:
    // Call before load: the initialiser applies the settings while the scene is being created.
    void settings(const char* json) {
        world().resources().addSource("settings/GameSettings.settings.json", json);
    }
    // The template carries a listener instead of a real player, so the music request ends up in
    // heard() as text.
    void audioPlayerTemplate() {
        world().resources().addSource(
            "templates/AudioPlayer.json",
            R"({"name": "AudioPlayer", "components": [{"type": "MessageListener"}]})");
    }
};

TEST_F(LevelInitTest, AppliesTheTimeScaleCreatesWhatIsMissingAndStartsTheMusic) {
    settings(R"({"timeScale": 0.5, "framerate": 30})");
    audioPlayerTemplate();
    ASSERT_TRUE(load(R"({"name": "Init", "components": [{"type": "LevelInit", "playMusic": true,
        "createAudioPlayer": true, "createInputManager": true, "LevelMusic": "Street"}]})"));
    // No frame has run: the time scale, the settings and the created objects are all in place when
    // the load returns.
    EXPECT_FLOAT_EQ(world().timeScale(), 0.5f);
    auto& init = component<level::LevelInit>("Init");
    ASSERT_NE(init.settings(), nullptr);
    EXPECT_EQ(init.settings()->framerate, 30);
    EXPECT_EQ(world().findObjectsOfType<fighters::InputManager>().size(), 1u);
    ASSERT_TRUE(init.audioplayer);

    // At half speed 1.8 s is 0.9 s of game time, just short of the music's start; the next 0.4 s
    // brings it to 1.1 s.
    runFor(1.8);  // one second of game time at half speed is two real seconds
    EXPECT_TRUE(heard().empty());
    runFor(0.4);
    EXPECT_EQ(heard(), (std::vector<std::string>{"AudioPlayer playMusic Street"}));
}

TEST_F(LevelInitTest, KeepsWhatExistsAndSkipsMissingTemplates) {
    LogCapture log;
    ASSERT_TRUE(load(R"(
        {"name": "Input", "components": [{"type": "InputManager"}]},
        {"name": "Init", "components": [{"type": "LevelInit", "createInputManager": true, "createUI": false,
            "createGameCamera": true, "showMenuAtStart": "Pause"}]})"));
    frames(2);
    // The scene already has an input manager, so createInputManager adds no second one.
    EXPECT_EQ(world().findObjectsOfType<fighters::InputManager>().size(), 1u);
    EXPECT_TRUE(log.contains("LevelInit: no template \"GameCamera\" to create"));
    EXPECT_TRUE(log.contains("LevelInit: no menu manager to show \"Pause\""));
    // No settings record was added, so the time scale keeps its normal value.
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f);
}

TEST_F(LevelInitTest, ShowsTheFirstScreenOfAnExistingMenuManager) {
    ASSERT_TRUE(
        load(menuScene("TOUCHSCREEN") +
             R"(, {"name": "Init", "components": [{"type": "LevelInit", "showMenuAtStart": "HUD"}]})"));
    frames(1);
    // The manager starts by hiding every screen, so the initialiser's request has to take effect
    // after that for HUD to be visible. It goes through the touch rule as well, which brings up
    // the touch controls.
    EXPECT_NE(world().find("UI/HUD"), nullptr);
    EXPECT_NE(world().find("UI/Touch"), nullptr);
}

// The floor strip leapfrogs along x by the offset in the fighters' direction convention.
struct FloorCase {
    const char* direction;
    float expectedX;
};

class TilingFloorTest : public LevelSceneTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(TilingFloorTest, MovesTheStripWhenSomethingEnters) {
    const FloorCase c = GetParam();
    ASSERT_TRUE(load(std::string(R"(
        {"id": "strip", "name": "Strip", "position": [10, 0, 0]},
        {"name": "Trigger", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
            {"type": "TilingFloorTrigger", "MoveOffset": 30, "ObjectToMove": "strip", "MoveDirection": ")") +
                     c.direction + R"("}]},
        {"name": "Walker", "position": [-6, 0, 0], "components": [
            {"type": "PhysicsBody", "useGravity": false, "velocity": [10, 0, 0]}, {"type": "SphereCollider"}]})"));
    // The trigger reaches from -1 to 1 along x. After 0.2 s the walker's centre is at -4, still
    // outside; after 0.7 s it is at 1, well into the trigger. The strip must have moved by a
    // single offset, though the overlap lasts many frames.
    runFor(0.2);
    EXPECT_FLOAT_EQ(object("Strip").transform().position().x, 10.0f);  // not reached yet
    runFor(0.5);
    EXPECT_FLOAT_EQ(object("Strip").transform().position().x, c.expectedX) << c.direction;
}

// The strip starts at 10 and MoveOffset is 30. Right lowers x, giving 10 - 30 = -20, and Left
// raises it, giving 10 + 30 = 40. Up is not a direction along x, so the strip stays at 10.
INSTANTIATE_TEST_SUITE_P(Directions, TilingFloorTest,
                         ::testing::Values(FloorCase{"Right", -20.0f}, FloorCase{"Left", 40.0f},
                                           FloorCase{"Up", 10.0f}));

}  // namespace
}  // namespace sb::test
