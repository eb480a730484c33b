// The level scene's own canvas: a first win of level 1 reaches the results panel with the coins,
// unlocked level and rank points of a fresh store, and a loss shows the failure panel.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"

#include "game/hud/ingame_gui.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"

#include "tests/hud/hud_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;

// Runs on the real scene "1" instead of the small test canvas. The constructor registers the game
// types so that they are known before SetUp loads the scene, and the level number is also set
// before loading.
class LevelCanvasTest : public HudTest {
  protected:
    LevelCanvasTest() { registerGameTypes(); }
    void SetUp() override {
        progression::game_data::Instance()->level_no = 1;
        ASSERT_TRUE(world().scenes().loadSceneNow("1"));
        frames(2);
        SceneObject* canvas = world().findWithTag("ingamegui");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // canvas_ and gui_ without checking them.
        ASSERT_NE(canvas, nullptr);
        canvas_ = canvas;
        gui_ = canvas->getComponent<hud::IngameGui>();
        ASSERT_TRUE(gui_);
    }
    Ref<SceneObject> canvas_;
    Ref<hud::IngameGui> gui_;
};

TEST_F(LevelCanvasTest, AFirstWinOfLevelOneShowsTheResultsOfAFreshStore) {
    world().send(*canvas_, "game_ended", Value(true));
    frames(1);
    ASSERT_TRUE(gui_->level_success_panel);
    EXPECT_TRUE(gui_->level_success_panel->activeInHierarchy());
    // These are the same figures that FirstWinTest expects for an empty store, here reached
    // through the scene's own data.
    EXPECT_EQ(gui_->level_coins, 20);
    EXPECT_EQ(prefs().getInt(keys::total_coins), 20);
    EXPECT_EQ(prefs().getInt(keys::levels_unlocked), 2);
    EXPECT_EQ(prefs().getInt(keys::rank_value), 4);
}

TEST_F(LevelCanvasTest, ALossShowsTheFailurePanel) {
    world().send(*canvas_, "game_ended", Value(false));
    frames(1);
    ASSERT_TRUE(gui_->level_fail_panel);
    EXPECT_TRUE(gui_->level_fail_panel->activeInHierarchy());
    EXPECT_EQ(prefs().getInt(keys::total_coins), 0);
}

TEST_F(LevelCanvasTest, EveryInterfaceObjectTheCanvasNeedsIsInTheScene) {
    // The capture covers the calls below. The fragment is the part of the warning that follows the
    // panel's name, so one check catches whichever reference these calls find empty.
    LogCapture log;
    gui_->game_pause();
    gui_->resume_pressed();
    gui_->Refresh_Hurricane();
    gui_->Refresh_Sword();
    gui_->update_time_gui();
    world().send(*canvas_, "game_ended", Value(true));
    EXPECT_FALSE(log.containsFragment("in its scene data; that part of the interface is skipped"));
}

}  // namespace
}  // namespace sb::test
