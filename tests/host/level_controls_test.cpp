// The keyboard on the level's own HUD (scene "1" with the shipped controls file): every control the
// file names is on the HUD, a player at the keys starts the level, punches, walks, pauses and backs
// out of panels with Escape, losing the window's focus during the fight pauses it until the player
// resumes, and the run buttons raise their actions.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/host/interface_input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"

#include "game/fighters/control_glow.hpp"
#include "game/fighters/unit_state.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"

#include "tests/fighters/input_test_support.hpp"
#include "tests/host/key_input_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scene_search.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

struct PrefsFolder {
    PrefsFolder() { PrefStore::useFile(dir.file("prefs.json")); }
    ~PrefsFolder() { PrefStore::useFile({}); }
    TempDir dir;
};

// The folder comes first, so the store is in place before the World starts.
class KeysInTheLevel : private PrefsFolder, public KeyInputTest {
  protected:
    void SetUp() override {
        registerGameTypes();
        registerInputTestTypes();
        // Level 1 opens with its scripted run; every other level starts straight at the start panel.
        progression::game_data::Instance()->level_no = 2;
        ASSERT_TRUE(world().scenes().loadSceneNow("1"));
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
        world().createObject("Listener").addComponent<InputRecorder>();
        LogCapture log;
        input_ = std::make_unique<InterfaceInput>(world());
        for (const LogLine& line : log.lines()) ADD_FAILURE() << line.module << ": " << line.text;
        frames(3);
    }

    // Frames as the window host runs them: each one hands its (here empty) input over first.
    void play(double seconds) {
        const double end = world().clock().realTime + seconds - 1e-9;
        while (world().clock().realTime < end) deliver({});
    }
    void loseFocus() {
        InputEvents in;
        in.focusLost = true;
        deliver(in);
    }
    // Space taps the start panel; the referee's countdown then runs for about five seconds.
    void startTheFight() {
        tap(Key::Space);
        ASSERT_FALSE(isActive("StartPanel"));
        runFor(6.0);
        ASSERT_EQ(world().clock().timeScale, 1.0f);
    }

    // The object of that name or path in the running scene, shown or not.
    SceneObject* byNameOrPath(const std::string& name) {
        if (name.find('/') != std::string::npos) return world().activeScene().find(name);
        return findByName(world(), name);
    }
    bool isActive(const std::string& name) {
        SceneObject* o = byNameOrPath(name);
        EXPECT_NE(o, nullptr) << name;
        return o && o->activeInHierarchy();
    }
    InputRecorder& listener() { return *world().find("Listener")->getComponent<InputRecorder>(); }
};

TEST_F(KeysInTheLevel, EveryControlTheControlsFileNamesIsOnTheHud) {
    // The menu's and the start-up scene's controls are checked on their own scenes (tests/shell), the
    // promotion canvas's, which the start-up scene brings, in tests/promotion.
    const std::string menuCanvas = "MainMenuCanvas/";
    const std::string startupCanvas = "StartupCanvas/";
    const std::string promotionCanvas = "AdsObj/";
    const ControlBindings& b = input_->bindings();
    std::vector<const ControlBindings::Controls*> lists = {&b.focusLost};
    for (const auto& k : b.keys) lists.push_back(&k.controls);
    for (const auto& p : b.padButtons) lists.push_back(&p.controls);
    ASSERT_GT(lists.size(), 10u);
    for (const ControlBindings::Controls* controls : lists)
        for (const std::string& name : *controls)
            if (!name.starts_with(menuCanvas) && !name.starts_with(startupCanvas) &&
                !name.starts_with(promotionCanvas)) {
                EXPECT_NE(byNameOrPath(name), nullptr) << name;
            }
    EXPECT_NE(byNameOrPath(b.joystick.control), nullptr) << b.joystick.control;
}

TEST_F(KeysInTheLevel, APlayerAtTheKeysStartsTheFightPunchesWalksAndPauses) {
    tap(Key::J);  // the start panel covers the punch button
    EXPECT_TRUE(listener().actions.empty());
    EXPECT_TRUE(isActive("StartPanel"));
    startTheFight();

    tap(Key::J);
    EXPECT_EQ(listener().actions, (std::vector<std::string>{"Punch PRESS", "Punch RELEASE"}));

    SceneObject* player = world().findWithTag(tags::Player);
    ASSERT_NE(player, nullptr);
    const glm::vec3 start = player->transform().position();
    keys({{Key::D, true}});
    play(1.0);
    ASSERT_FALSE(listener().directions.empty());
    EXPECT_EQ(listener().directions.back(), glm::vec2(1.0f, 0.0f));
    EXPECT_GT(glm::length(player->transform().position() - start), 0.5f) << "the fighter walked";
    keys({{Key::D, false}});
    EXPECT_EQ(listener().directions.back(), glm::vec2(0.0f));

    tap(Key::Escape);
    EXPECT_TRUE(isActive("PausePanel"));
    EXPECT_EQ(world().clock().timeScale, 0.0f);
    listener().actions.clear();
    tap(Key::J);  // the pause panel covers the fighting buttons
    EXPECT_TRUE(listener().actions.empty());
    tap(Key::Escape);  // back out of the pause panel: resume
    EXPECT_FALSE(isActive("PausePanel"));
    EXPECT_EQ(world().clock().timeScale, 1.0f);

    // With no kit left the medic key opens the shop, and Escape closes it again.
    world().system<PrefStore>().setInt(progression::keys::Player_Medic, 0);
    tap(Key::O);
    EXPECT_TRUE(isActive("StorePanel"));
    tap(Key::Escape);
    EXPECT_FALSE(isActive("StorePanel"));
    EXPECT_FALSE(isActive("PausePanel")) << "Escape backed out of the shop and did not pause";
}

TEST_F(KeysInTheLevel, LosingTheFocusDuringTheFightPausesItUntilThePlayerResumes) {
    loseFocus();  // behind the start panel nothing runs yet, and there is nothing to pause
    EXPECT_FALSE(isActive("PausePanel"));
    EXPECT_TRUE(isActive("StartPanel"));
    startTheFight();

    keys({{Key::Right, true}, {Key::L, true}});
    loseFocus();
    EXPECT_TRUE(isActive("PausePanel"));
    EXPECT_EQ(world().clock().timeScale, 0.0f);
    EXPECT_EQ(listener().directions.back(), glm::vec2(0.0f)) << "the held joystick was let go";
    EXPECT_EQ(listener().actions.back(), "Defend RELEASE");

    // The focus comes back (nothing arrives for that) and the game stays paused; losing it again
    // changes nothing.
    play(2.0);
    loseFocus();
    EXPECT_TRUE(isActive("PausePanel"));
    EXPECT_EQ(world().clock().timeScale, 0.0f);

    tap(Key::Escape);
    EXPECT_FALSE(isActive("PausePanel"));
    EXPECT_EQ(world().clock().timeScale, 1.0f);
}

TEST_F(KeysInTheLevel, APlayerWalkingTapsRunRunsOnAndPunchesOutOfTheRun) {
    startTheFight();
    SceneObject* player = world().findWithTag(tags::Player);
    ASSERT_NE(player, nullptr);
    const fighters::UnitState& state = *player->getComponent<fighters::UnitState>();
    // The street ahead cleared of the first group, so nothing stops the run.
    for (SceneObject* enemy : world().findAllWithTag(tags::Enemy)) enemy->setActive(false);
    keys({{Key::D, true}});
    play(0.5);
    ASSERT_NE(state.currentState, fighters::UNITSTATE::RUN) << "walking";
    const auto distanceIn = [&](double seconds) {
        const float from = player->transform().position().x;
        play(seconds);
        return std::abs(player->transform().position().x - from);
    };
    const float walked = distanceIn(0.5);
    tap(Key::LeftShift);
    play(0.2);
    EXPECT_EQ(state.currentState, fighters::UNITSTATE::RUN);
    const float ran = distanceIn(0.5);
    EXPECT_GT(walked, 0.5f);
    EXPECT_GT(ran, walked * 1.3f) << "running, not walking (" << walked << " m walked, " << ran << " m run)";
    tap(Key::J);
    EXPECT_EQ(state.currentState, fighters::UNITSTATE::ATTACK) << "the running punch";
    keys({{Key::D, false}});
}

// The run and the moves thrown out of it: each button raises its input action while its key holds it
// down and lets it go with the key, and shows bright only while it is held.
struct RunButton {
    Key key;
    const char* button;
    const char* action;
};

class RunButtonsInTheLevel : public KeysInTheLevel, public ::testing::WithParamInterface<RunButton> {};

TEST_P(RunButtonsInTheLevel, TheButtonRaisesItsActionAndLightsUpWhileHeld) {
    const RunButton c = GetParam();
    startTheFight();
    SceneObject* button = byNameOrPath(c.button);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << "on the HUD once the fight is on";
    const Image& image = *button->getComponent<Image>();
    EXPECT_LT(image.color.a, 0.5f) << "faint at rest";

    listener().actions.clear();
    keys({{c.key, true}});
    EXPECT_EQ(listener().actions, (std::vector<std::string>{std::string(c.action) + " PRESS"}));
    EXPECT_GT(image.color.a, 0.5f) << "bright while held";
    EXPECT_TRUE(button->getComponent<fighters::ControlGlow>()->isLit());

    keys({{c.key, false}});
    ASSERT_FALSE(listener().actions.empty());
    EXPECT_EQ(listener().actions.back(), std::string(c.action) + " RELEASE");
    EXPECT_LT(image.color.a, 0.5f) << "faint again once let go";
}

INSTANTIATE_TEST_SUITE_P(Hud, RunButtonsInTheLevel,
                         ::testing::Values(RunButton{Key::LeftShift, "Run", "Run"},
                                           RunButton{Key::Q, "AllinOne", "AllinOne"},
                                           RunButton{Key::E, "RunPunch", "runpunch"},
                                           RunButton{Key::Y, "ButtKick", "runKick1"},
                                           RunButton{Key::T, "RunUpPowerKill", "runkick"}),
                         [](const auto& test) { return std::string(test.param.button); });

}  // namespace
}  // namespace sb::test
