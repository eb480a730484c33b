// The level outcome: the win waits for the wave flag and for the last "Enemy" to be gone, fades to
// black for a second and then reports the win once; a loss reports at once; the shared counters
// start again with every level.
#include "game/level/game_manager.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"

#include "game/level/fade_manager_f.hpp"
#include "game/names/tags.hpp"

#include "tests/level/level_scene_fixture.hpp"

namespace sb::test {
namespace {

using level::Fade_Manager_F;
using level::GameManager;

// The HUD canvas (listening) with the HUD object inside it, and the fader, switched off as the
// level scene keeps it until the win.
const char* kOutcomeScene = R"(
    {"name": "Canvas", "components": [{"type": "MessageListener"}], "children": [
      {"name": "HUD", "tag": "ingamegui", "components": [
        {"type": "GameManager", "fade_image": "fader"}, {"type": "MessageListener"}]}]},
    {"id": "fader", "name": "Fader", "active": false, "components": [
        {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Fade_Manager_F", "fadeImage": "fader"}]},
    {"name": "Thug", "tag": "Enemy"})";

class GameManagerTest : public LevelSceneTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load(kOutcomeScene));
        frames(1);
    }
    GameManager& manager() { return component<GameManager>("Canvas/HUD"); }
};

TEST_F(GameManagerTest, TheWinWaitsForTheLastEnemyToStopBeingAnEnemy) {
    *GameManager::waves_completed = true;
    frames(30);  // still tagged "Enemy": playing its death
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(*GameManager::waves_completed);

    object("Thug").setTag(tags::dead);
    frames(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"HUD make_controls_false", "Canvas make_controls_false"}));
    EXPECT_FALSE(*GameManager::waves_completed);
    ASSERT_NE(world().find("Fader"), nullptr);
    EXPECT_TRUE(world().find("Fader")->getComponent<Fade_Manager_F>()->is_showing);
}

TEST_F(GameManagerTest, TheWinFadesToBlackForASecondThenReportsTheWinOnce) {
    object("Thug").setTag(tags::dead);
    *GameManager::waves_completed = true;
    frames(1);
    heard().clear();
    Image& image = *world().find("Fader")->getComponent<Image>();

    runFor(0.5);
    EXPECT_NEAR(image.color.a, 0.5f, 0.05f);
    EXPECT_TRUE(heard().empty());
    EXPECT_FALSE(*GameManager::is_game_ended);

    runFor(0.6);
    EXPECT_EQ(image.color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(world().find("Fader"), nullptr);  // the fader switched itself off
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"HUD game_ended true", "Canvas game_ended true", "HUD g_w_c"}));
    EXPECT_TRUE(*GameManager::is_game_ended);
    EXPECT_TRUE(manager().is_game_status);

    runFor(2.0);  // nothing more: the flag was cleared when the fade started
    EXPECT_EQ(heard().size(), 3u);
}

TEST_F(GameManagerTest, ALossReportsAtOnceAndALaterWinIsIgnored) {
    LogCapture log;
    manager().game_lost_called();
    EXPECT_EQ(heard(), (std::vector<std::string>{"HUD game_ended false", "Canvas game_ended false"}));
    EXPECT_TRUE(*GameManager::is_game_ended);

    manager().g_w_c();
    EXPECT_EQ(heard().size(), 2u);
    EXPECT_FALSE(manager().is_game_status);
    EXPECT_TRUE(log.contains("the level has already ended; a second outcome is ignored"));

    object("Thug").setTag(tags::dead);  // and no win fade once the level is lost
    *GameManager::waves_completed = true;
    frames(2);
    EXPECT_EQ(heard().size(), 2u);
    EXPECT_EQ(world().find("Fader"), nullptr);
}

TEST_F(GameManagerTest, EveryLevelStartsTheSharedCountersAgain) {
    *GameManager::is_game_ended = true;
    *GameManager::total_enemies_killed = 7;
    *GameManager::waves_completed = true;
    *GameManager::level_start_count = 3;
    ASSERT_TRUE(load(kOutcomeScene, "level_again"));
    frames(1);
    EXPECT_FALSE(*GameManager::is_game_ended);
    EXPECT_EQ(*GameManager::total_enemies_killed, 0);
    EXPECT_FALSE(*GameManager::waves_completed);
    EXPECT_EQ(*GameManager::level_start_count, 0);
}

TEST_F(GameManagerTest, WithoutAFaderTheWinIsReportedAtOnce) {
    manager().fade_image = nullptr;
    object("Thug").setTag(tags::dead);
    *GameManager::waves_completed = true;
    frames(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"HUD make_controls_false", "Canvas make_controls_false",
                                                 "HUD game_ended true", "Canvas game_ended true"}));
}

// The fader alone: both directions, and a fade of no length.
struct FadeCase {
    bool showing;
    float duration;
    double after;   // seconds run
    float alpha;    // expected image alpha then
    bool finished;  // the fader switched itself off and told the HUD
};

class FaderTest : public LevelSceneTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FaderTest, BlendsTheImageAndTellsTheHudAtTheEnd) {
    const FadeCase c = GetParam();
    ASSERT_TRUE(load(R"(
        {"name": "HUD", "tag": "ingamegui", "components": [{"type": "MessageListener"}]},
        {"id": "f", "name": "Fader", "components": [{"type": "Image"}, {"type": "Fade_Manager_F", "fadeImage": "f"}]})"));
    frames(1);
    SceneObject& fader = object("Fader");
    EXPECT_EQ(Fade_Manager_F::Instance->get(), fader.getComponent<Fade_Manager_F>());
    fader.getComponent<Fade_Manager_F>()->Fade(c.showing, c.duration);
    runFor(c.after);
    EXPECT_NEAR(fader.getComponent<Image>()->color.a, c.alpha, 0.04f);
    EXPECT_EQ(fader.getComponent<Image>()->color.r, 0.0f);
    EXPECT_EQ(!fader.activeSelf(), c.finished);
    EXPECT_EQ(heard() == std::vector<std::string>{"HUD g_w_c"}, c.finished);
}

INSTANTIATE_TEST_SUITE_P(Fades, FaderTest,
                         ::testing::Values(FadeCase{true, 2.0f, 0.5, 0.25f, false},
                                           FadeCase{false, 2.0f, 0.5, 0.75f, false},
                                           FadeCase{false, 0.5f, 0.6, 0.0f, true},
                                           FadeCase{true, 0.0f, 0.05, 1.0f, true}));

}  // namespace
}  // namespace sb::test
