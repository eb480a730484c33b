// The level scene's own canvas: a first win of level 1 reaches the results panel with the coins,
// unlocked level and rank points of a fresh store, a loss shows the failure panel, and the medic kit
// of level 1 (whose scripted opening creates the fighter long after the canvas's first frame) spends
// one stored kit per heal and heals nobody who lies dead.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/fighters/health_system.hpp"
#include "game/hud/ingame_gui.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"

#include "tests/hud/hud_fixture.hpp"
#include "tests/support/scene_search.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;

class LevelCanvasTest : public HudTest {
  protected:
    LevelCanvasTest() { registerGameTypes(); }
    void SetUp() override {
        progression::game_data::Instance()->level_no = 1;
        ASSERT_TRUE(world().scenes().loadSceneNow("1"));
        frames(2);
        SceneObject* canvas = world().findWithTag(tags::ingamegui);
        ASSERT_NE(canvas, nullptr);
        canvas_ = canvas;
        gui_ = canvas->getComponent<hud::IngameGui>();
        ASSERT_TRUE(gui_);
    }
    // Taps the start panel and plays on until the fighter the opening creates is in the fight.
    fighters::HealthSystem& fightOn(TouchDriver& touch) {
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
        const TouchResult tap = touch.press("StartPanel");
        EXPECT_TRUE(tap) << tap.message;
        SceneObject* medicKit = findByName(world(), "MedicKit");
        EXPECT_NE(medicKit, nullptr);
        constexpr int kFightWithin = 600;  // frames: ten seconds, twice the countdown
        for (int frame = 0; frame < kFightWithin && !(medicKit && medicKit->activeInHierarchy()); ++frame)
            frames(1);
        runFor(1.0);
        SceneObject* player = world().findWithTag(tags::Player);
        EXPECT_NE(player, nullptr) << "the opening never created the fighter";
        return *player->getComponent<fighters::HealthSystem>();
    }
    std::string medicBadge() { return findByName(world(), "MedicKitCountText")->getComponent<Text>()->text; }
    float healthBar() {
        return findByName(world(), "PlayerHealthBar_Slider")->getComponent<Slider>()->value();
    }

    Ref<SceneObject> canvas_;
    Ref<hud::IngameGui> gui_;
};

TEST_F(LevelCanvasTest, OnLevelOneEachMedicKitHealsOnceAndIsSpentFromTheStore) {
    TouchDriver touch(world());
    fighters::HealthSystem& health = fightOn(touch);
    ASSERT_EQ(medicBadge(), "2");
    health.SubstractHealth(health.MaxHp - 20);
    health.invulnerable = true;  // the enemies keep fighting; their blows must not blur the heals

    struct Press {
        int hpAfter;
        const char* badge;
        int stored;
        bool storeOpens;
    };
    for (const Press& p : {Press{50, "1", 1, false}, Press{80, "0", 0, false}, Press{80, "0", 0, true}}) {
        SCOPED_TRACE(p.badge);
        const TouchResult press = touch.press("MedicKit");
        ASSERT_TRUE(press) << press.message;
        EXPECT_EQ(health.CurrentHp, p.hpAfter);
        EXPECT_FLOAT_EQ(healthBar(), health.fraction());
        EXPECT_EQ(medicBadge(), p.badge);
        EXPECT_EQ(prefs().getInt(keys::Player_Medic), p.stored);
        EXPECT_EQ(isOn(gui_->store_panel), p.storeOpens);
    }
}

TEST_F(LevelCanvasTest, OnLevelOneAMedicKitNeitherHealsNorIsSpentOnADeadPlayer) {
    TouchDriver touch(world());
    fighters::HealthSystem& health = fightOn(touch);
    health.SubstractHealth(health.MaxHp);
    ASSERT_EQ(health.CurrentHp, 0);

    const TouchResult press = touch.press("MedicKit");
    ASSERT_TRUE(press) << press.message;
    EXPECT_EQ(health.CurrentHp, 0);
    EXPECT_FLOAT_EQ(healthBar(), 0.0f);
    EXPECT_EQ(medicBadge(), "2");
    EXPECT_EQ(prefs().getInt(keys::Player_Medic), 2);
    EXPECT_FALSE(isOn(gui_->store_panel));
}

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
