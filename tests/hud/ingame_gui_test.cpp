// The level's interface during play: item buttons spend the stored counts (or open the store when
// there are none), the special-move overlays block their buttons for the cooldown in unpaused time,
// the clock rounds each part, pause and resume hand the joystick and the voice back, and the leaving
// buttons go through the loading panel.
#include "game/hud/ingame_gui.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/fighters/health_system.hpp"
#include "game/fighters/joy_stick_handler.hpp"
#include "game/hud/store_item_controller.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/shell/main_menu_shared.hpp"

#include "tests/hud/hud_canvas.hpp"
#include "tests/hud/hud_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;
using fighters::HealthSystem;
using hud::IngameGui;

// Each test of this fixture plays on the shared HUD canvas, which is loaded before the test body
// runs. A test sets stored values or fields, presses a button by calling the IngameGui method or
// sending a message by name, and then compares panels, texts, stored preferences, recorded
// messages and ad calls. Waits go through runFor, so cooldowns and delays advance with the world's
// time and not with the real clock.
class IngameGuiTest : public HudTest {
  protected:
    void SetUp() override { load(kHudCanvas); }
    std::string text(const char* path) { return component<Text>(path).text; }
    int playerHp() { return component<HealthSystem>("Hero").CurrentHp; }
};

// The fixture has already started the level on a store no test has touched, so these are the
// values the start itself leaves. Later tests build on the count of two for each item.
TEST_F(IngameGuiTest, TheFirstLevelStartFillsTheItemCountsAndShowsThem) {
    EXPECT_EQ(prefs().getInt(keys::Butt_Kicks), 2);
    EXPECT_EQ(text("Canvas/ButtText"), "2");
    EXPECT_EQ(text("Canvas/PowerText"), "2");
    EXPECT_EQ(text("Canvas/MedicText"), "2");
    EXPECT_EQ(gui().total_Butt_Kicks, 2);
    EXPECT_EQ(prefs().getInt(keys::next_btn_counter), 0);
    // The value 0 alone would not tell a stored zero from a key that was never written, so the
    // key's presence is checked too.
    EXPECT_TRUE(prefs().hasKey(keys::next_btn_counter));
}

// One press of the medic button at 50 health. A kit adds 30, so three kits leave 80 health and two
// kits; with no kits the health stays at 50 and the store opens.
struct MedicCase {
    int kits;
    bool storeOpens;
    int hpAfter;
    int kitsAfter;
};

TEST_F(IngameGuiTest, TheMedicButtonHealsWithAKitAndOpensTheStoreWithout) {
    for (const MedicCase& c :
         {MedicCase{0, true, 50, 0}, MedicCase{1, false, 80, 0}, MedicCase{3, false, 80, 2}}) {
        SCOPED_TRACE(c.kits);
        prefs().setInt(keys::Player_Medic, c.kits);
        // The kit count was changed directly in the preferences, so the item controller works out
        // its values again before the button is pressed.
        component<hud::store_item_controller>("Items").calculate_variable_values();
        component<HealthSystem>("Hero").CurrentHp = 50;
        // All cases share one canvas. The case without kits opens the store and silences the
        // voice, so both are put back before each press; otherwise the next case would start from
        // that state.
        gui().store_panel->setActive(false);
        gui().vocals_sound->setActive(true);

        gui().medic_presssed();
        EXPECT_EQ(isOn(gui().store_panel), c.storeOpens);
        EXPECT_EQ(isOn(gui().vocals_sound), !c.storeOpens);
        EXPECT_EQ(playerHp(), c.hpAfter);
        EXPECT_EQ(prefs().getInt(keys::Player_Medic), c.kitsAfter);
        EXPECT_EQ(text("Canvas/MedicText"), std::to_string(c.kitsAfter));
    }
}

TEST_F(IngameGuiTest, ThePowerButtonSpendsOneKillAndStartsTheEffect) {
    gui().intant_power_btn_pressed();
    EXPECT_EQ(prefs().getInt(keys::Intant_Power_Kill), 1);
    EXPECT_EQ(text("Canvas/PowerText"), "1");
    EXPECT_EQ(heard(), std::vector<std::string>{"PowerEffect StartCurrent"});
    EXPECT_FALSE(isOn(gui().store_panel));

    // The level starts with two kills and the first press left one. This press spends the last,
    // and its message is cleared so that the third press can be shown to start no effect.
    gui().intant_power_btn_pressed();
    heard().clear();
    gui().intant_power_btn_pressed();  // none left: the store opens instead
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(isOn(gui().store_panel));
    EXPECT_FALSE(isOn(gui().vocals_sound));
    EXPECT_EQ(prefs().getInt(keys::Intant_Power_Kill), 0);
}

TEST_F(IngameGuiTest, ACooldownOverlayBlocksItsButtonForItsTimeOfUnpausedPlay) {
    Image& overlay = component<Image>("Canvas/Hurricane");
    gui().Refresh_Hurricane();
    EXPECT_EQ(heard(), std::vector<std::string>{"Counter Start_Work"});
    // The overlay blocks by taking the touches meant for the button beneath it, so raycastTarget
    // is the actual lock while the fill only shows the time left.
    EXPECT_TRUE(overlay.raycastTarget);
    EXPECT_FLOAT_EQ(overlay.fillAmount(), 1.0f);
    EXPECT_EQ(overlay.color, glm::vec4(1.0f, 0.2f, 0.2f, 0.5f));  // its colour kept, half transparent
    EXPECT_FLOAT_EQ(gui().time_Remaining_Hurricane, 7.0f);

    world().setTimeScale(0.0f);
    runFor(3.0);  // paused: no progress
    EXPECT_FLOAT_EQ(overlay.fillAmount(), 1.0f);
    world().setTimeScale(1.0f);

    runFor(6.8);
    // After 6.8 of 7 seconds 0.2 remain, a fill of about 0.029. The tolerance of 0.01 allows about
    // 0.07 seconds of frame rounding.
    EXPECT_NEAR(overlay.fillAmount(), 0.2f / 7.0f, 0.01f);
    EXPECT_TRUE(overlay.raycastTarget);
    EXPECT_TRUE(gui().is_Waiting_For_Hurricane);

    runFor(0.3);
    EXPECT_FLOAT_EQ(overlay.fillAmount(), 0.0f);
    EXPECT_FALSE(overlay.raycastTarget);
    // The overlay ends both transparent and untouchable. Clearing only the colour would leave an
    // invisible image that still swallows the presses.
    EXPECT_FLOAT_EQ(overlay.color.a, 0.0f);
    EXPECT_FALSE(gui().is_Waiting_For_Hurricane);
    EXPECT_TRUE(gui().once_Hurricane);
}

// 11.8 seconds is still blocked and 12.1 is free, which pins the length to twelve seconds. The
// message must go to SwordCounter, not to the Counter the hurricane uses.
TEST_F(IngameGuiTest, TheSwordCooldownLastsTwelveSecondsAndTellsItsOwnCounter) {
    Image& overlay = component<Image>("Canvas/Sword");
    gui().Refresh_Sword();
    EXPECT_EQ(heard(), std::vector<std::string>{"SwordCounter Start_Work"});
    runFor(11.8);
    EXPECT_TRUE(overlay.raycastTarget);
    runFor(0.3);
    EXPECT_FALSE(overlay.raycastTarget);
}

// clockText is static, so no canvas is loaded. The seconds are rounded without a carry into the
// minutes: 59.6 shows 00:60 and 61.4 shows 01:01. Two digits are the least width, not a limit, as
// 6000 seconds shows 100:00.
TEST(IngameGuiClock, EachPartIsRoundedToTheNearestWholeNumberWithTwoDigits) {
    struct Case {
        float t;
        const char* shown;
    };
    for (const Case& c : {Case{125.0f, "02:05"}, Case{59.6f, "00:60"}, Case{5.0f, "00:05"},
                          Case{0.0f, "00:00"}, Case{61.4f, "01:01"}, Case{6000.0f, "100:00"}}) {
        EXPECT_EQ(IngameGui::clockText(c.t), c.shown) << c.t;
    }
}

// The time is moved on to 130 after the end, yet both the text and time_taken_to_com_level must
// keep 125. The results can therefore rely on the time at which the level ended.
TEST_F(IngameGuiTest, TheClockStopsChangingOnceTheLevelHasEnded) {
    gui().time_remain = 125.0f;
    gui().update_time_gui();
    EXPECT_EQ(text("Canvas/Clock"), "02:05");
    EXPECT_FLOAT_EQ(gui().time_taken_to_com_level, 125.0f);

    gui().game_ended(false);
    gui().time_remain = 130.0f;
    gui().update_time_gui();
    EXPECT_EQ(text("Canvas/Clock"), "02:05");
    EXPECT_FLOAT_EQ(gui().time_taken_to_com_level, 125.0f);
}

TEST_F(IngameGuiTest, PauseThenResumeHandsBackTheJoystickTheVoiceAndTime) {
    auto& joystick = component<fighters::Joy_Stick_Handler>("Canvas/Joystick");
    gui().game_pause();
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_TRUE(isOn(gui().pause_panel));
    EXPECT_FALSE(isOn(gui().vocals_sound));
    EXPECT_FALSE(joystick.Can_Use_Joystick);
    // The banner is asked for before the interstitial.
    EXPECT_EQ(adCalls(),
              (std::vector<AdCall>{{"showBanner", "BOTTOM SmartBanner"}, {"showInterstitial", ""}}));

    gui().resume_pressed();
    EXPECT_EQ(world().timeScale(), 1.0f);
    EXPECT_FALSE(isOn(gui().pause_panel));
    EXPECT_TRUE(isOn(gui().vocals_sound));
    EXPECT_TRUE(joystick.Can_Use_Joystick);
    // The calls made by the pause are still in the list, so only the last one is looked at here.
    EXPECT_EQ(adCalls().back().name, "hideBanner");
}

TEST_F(IngameGuiTest, HelpPausesUntilItIsClosed) {
    gui().open_help_panel();
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_TRUE(isOn(gui().help_panel));
    gui().resume_help();
    EXPECT_EQ(world().timeScale(), 1.0f);
    EXPECT_FALSE(isOn(gui().help_panel));
}

// Each row holds a pointer to the button's method and what the press must leave behind. Home and
// next send the same loading message; they differ in the time scale and in the flag that sends the
// menu to the level selection.
TEST_F(IngameGuiTest, TheLeavingButtonsGoThroughTheLoadingPanel) {
    struct Case {
        void (IngameGui::*press)();
        const char* message;
        float timeScale;
        bool toLevelSelection;
    };
    for (const Case& c :
         {Case{&IngameGui::restart_btn_pressed, "Loading start_loading_loaded", 1.0f, false},
          Case{&IngameGui::home_btn_pressed, "Loading start_loading main_menu", 0.0f, false},
          Case{&IngameGui::next_btn_pressed, "Loading start_loading main_menu", 1.0f, true}}) {
        SCOPED_TRACE(c.message);
        // The rows share one canvas and one static flag, and the home button leaves time stopped,
        // so all of it is reset before each press.
        heard().clear();
        gui().loading_panel->setActive(false);
        world().setTimeScale(1.0f);
        *shell::main_menu_shared::coming_from_inner_scene = false;

        (gui().*c.press)();
        EXPECT_TRUE(isOn(gui().loading_panel));
        EXPECT_EQ(heard(), std::vector<std::string>{c.message});
        EXPECT_EQ(world().timeScale(), c.timeScale);
        EXPECT_EQ(*shell::main_menu_shared::coming_from_inner_scene, c.toLevelSelection);
        EXPECT_EQ(adCalls().back().name, "hideBanner");
    }
}

// A bar at 0.4 must outlast three seconds, which shows that only emptying it starts the hiding.
// After that it is still there at 1.9 seconds and gone at 2.1.
TEST_F(IngameGuiTest, TheBossBarHidesTwoSecondsAfterItEmpties) {
    gui().ShowBossHealthBar();
    gui().UpdateBossHealthBar(0.4f);
    EXPECT_FLOAT_EQ(component<Image>("Canvas/BossFill").fillAmount(), 0.4f);
    runFor(3.0);
    EXPECT_TRUE(isOn(gui().BossHealthBar));

    gui().UpdateBossHealthBar(0.0f);
    runFor(1.9);
    EXPECT_TRUE(isOn(gui().BossHealthBar));
    runFor(0.2);
    EXPECT_FALSE(isOn(gui().BossHealthBar));
}

// The stored text says whether the music is muted, so "yes" means silence. On a store without the
// key the first press mutes and the second turns the music back on.
TEST_F(IngameGuiTest, TheMusicSwitchStoresTheMuteAndSwapsTheButtonPicture) {
    SceneObject& button = object("Camera");  // any object with a listener stands in for the button
    gui().music_clicked(&button);
    EXPECT_EQ(prefs().getString(keys::Music), "yes");
    EXPECT_EQ(heard(), (std::vector<std::string>{"Camera Click", "Camera sprite_swap"}));
    gui().music_clicked(&button);
    EXPECT_EQ(prefs().getString(keys::Music), "no");

    // The switches also accept no button: the mute is stored just the same.
    gui().sound_clicked(nullptr);
    EXPECT_EQ(prefs().getString(keys::Sound), "yes");
    EXPECT_TRUE(gui().isSoundMute);
}

TEST_F(IngameGuiTest, ThePausePanelsSwitchFlipsWhatTheMenuStored) {
    // Muted in the menu: the level's first press turns the music back on.
    prefs().setString(keys::Music, "yes");
    gui().music_clicked(nullptr);
    EXPECT_EQ(prefs().getString(keys::Music), "no");
    EXPECT_FALSE(gui().isMusicMute);
}

// The action buttons come back through Make_Ui_Buttons_True, whereas the controls are hidden by a
// message sent by name, so renaming that handler would break its senders without a compile error.
TEST_F(IngameGuiTest, GrabsHideTheActionButtonsAndTheLastWaveHidesTheControls) {
    gui().Remove_Ui_Buttons();
    EXPECT_FALSE(gui().UI_Buttons_Game[0]->activeSelf());
    EXPECT_FALSE(gui().UI_Buttons_Game[1]->activeSelf());
    gui().Make_Ui_Buttons_True();
    EXPECT_TRUE(gui().UI_Buttons_Game[0]->activeSelf());

    world().send(object("Canvas"), "make_controls_false");
    EXPECT_FALSE(isOn(gui().controls));
}

// Both the stick and its knob have to stop taking touches, and both have to get them back.
// display_bullets writes the count on each call here but returns the touches only while the reload
// button is active.
TEST_F(IngameGuiTest, TheReloadButtonTakesTheJoystickTouchesUntilBulletsAreShownWithItActive) {
    Image& stick = component<Image>("Canvas/Joystick");
    Image& knob = component<Image>("Canvas/Knob");
    gui().reload_btn_pressed();
    EXPECT_FALSE(stick.raycastTarget);
    EXPECT_FALSE(knob.raycastTarget);

    gui().display_bullets(6);  // the reload button is hidden: the joystick stays blocked
    EXPECT_EQ(text("Canvas/Bullets"), "6");
    EXPECT_FALSE(stick.raycastTarget);

    gui().reload_btn->setActive(true);
    gui().display_bullets(5);
    EXPECT_TRUE(stick.raycastTarget);
    EXPECT_TRUE(knob.raycastTarget);
}

// The link must be the very same object as the canvas's interface, since fighters reach it only as
// IIngameGui. A known network name is passed on with the request, while an unknown one still asks
// for an interstitial but with an empty name.
TEST_F(IngameGuiTest, FightersFindTheCanvasThroughItsInterface) {
    fighters::IIngameGui* link = fighters::findIngameGui(world());
    ASSERT_EQ(link, &gui());
    EXPECT_EQ(link->mainCamera(), &object("Camera"));
    link->Hide_Banner();
    link->show_ad_without_date_checker("chartboost");
    link->show_ad_without_date_checker("some_other_network");
    EXPECT_EQ(adCalls(),
              (std::vector<AdCall>{
                  {"hideBanner", ""}, {"showInterstitial", "chartboost"}, {"showInterstitial", ""}}));
}

// The country is read from the stored preference, so setting it is enough to close the gate,
// whichever network is named.
TEST_F(IngameGuiTest, TheGatedInterstitialIsNotShownInTheGatedCountry) {
    prefs().setString(keys::which_country, "Pakistan");
    gui().show_ad_with_date_checker("admob");
    EXPECT_TRUE(adCalls().empty());
}

// Two pauses without the panel must leave one log line, not two, and time must still stop: a
// missing panel skips its own part and not the rest of the pause.
TEST_F(IngameGuiTest, AMissingPanelIsReportedOnceByNameAndSkipped) {
    LogCapture log;
    gui().pause_panel = {};
    gui().game_pause();
    gui().game_pause();
    EXPECT_EQ(log.count("IngameGui on \"Canvas\" has no pause_panel in its scene data; that part of the "
                        "interface is skipped"),
              1u);
    EXPECT_EQ(world().timeScale(), 0.0f);
}

}  // namespace
}  // namespace sb::test
