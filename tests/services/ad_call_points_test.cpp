// The moments the game asks the advertising service for something, in the real level scene with the
// start-up scene's promotion canvas: the level's start, play, pause and resume, the results; the
// gated and ungated provider calls; the rewarded-video button; the banner handler of the panels.
#include <set>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/text.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/promotion/country_gate.hpp"
#include "game/promotion/custom_banner_timer.hpp"
#include "game/promotion/custom_interstitial.hpp"
#include "game/promotion/get_data_from_server.hpp"
#include "game/promotion/read_date.hpp"
#include "game/services/banner_handler_script.hpp"
#include "game/services/reward_video_interface.hpp"
#include "game/shell/main_menu_1.hpp"

#include "tests/services/level_with_promotion.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;
using Names = std::vector<std::string>;

// Checks which advertising requests the game makes and in what order, by comparing stretches of
// the service's call log. A test opens a level, notes the length of the log, performs one action
// and compares the names logged since then. Beside the log it looks at the game's own banner and
// interstitial, which the logged events bring up or put away when no network ad does. The
// rewarded-video tests switch to the test service and let the video's time run, and others change
// the country, the release gate or the network before they act.
class AdCallPoints : public LevelWithPromotion {
  protected:
    // These accessors dereference their lookups unchecked, so they may be called only once
    // openLevel has brought in the promotion canvas.
    SceneObject& adsObject() { return world().findObjectOfType<promotion::Get_Data_From_Server>()->object(); }
    SceneObject& ownBanner() {
        return *world().findObjectOfType<promotion::custom_banner_timer>()->banner_obj;
    }
    SceneObject& ownInterstitial() {
        return adsObject().getComponent<promotion::Custom_Interstitial>()->inst_bg->object();
    }
};

TEST_F(AdCallPoints, ALevelAsksForAnInterstitialAtItsStartFromLevelTwoOnAndHidesTheBannerAtPlay) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        // The world is rebuilt for each level, so the calls counted from the start of the log
        // belong to this level alone.
        resetWorld();
        openLevel(level);
        const Names atStart = callNames();
        // An entry matches only when it has no argument, because callNames appends one to the
        // name; a call for a named provider would not be counted.
        EXPECT_EQ(std::count(atStart.begin(), atStart.end(), "showInterstitial"), level == 1 ? 0 : 1);
        // Without a network of its own the service hands over to the game's own interstitial.
        EXPECT_EQ(ownInterstitial().activeSelf(), level != 1);
        // The interstitial is put away before the log is marked, so that nothing from the level's
        // start mixes with the calls of the tap.
        ownInterstitial().setActive(false);
        const size_t before = ads().calls().size();
        tapStart();
        frames(1);
        EXPECT_EQ(callNames(before), (Names{"hideBanner", "event On_Hide_Custom_Banner"}));
        EXPECT_FALSE(ownBanner().activeSelf());
    }
}

TEST_F(AdCallPoints, PauseShowsTheBannerBeforeTheInterstitialAndResumeHidesIt) {
    openLevel(2);
    tapStart();
    frames(1);
    size_t before = ads().calls().size();
    gui().game_pause();
    frames(1);
    // Each request is followed directly by the event of the game's own replacement, so the four
    // entries fix the order as well as the number of calls.
    EXPECT_EQ(callNames(before), (Names{"showBanner BOTTOM SmartBanner", "event On_Show_Custom_Banner",
                                        "showInterstitial", "event On_Show_Custom_Interstitial"}));
    EXPECT_TRUE(ownBanner().activeSelf()) << "no network banner: the game's own banner stands in";
    EXPECT_TRUE(ownInterstitial().activeSelf());
    // The mark is taken again so that the four calls of the pause drop out of the next comparison.
    before = ads().calls().size();
    gui().resume_pressed();
    // No frame passes after resume_pressed, so the banner has to be hidden within that call.
    EXPECT_EQ(callNames(before), (Names{"hideBanner", "event On_Hide_Custom_Banner"}));
    EXPECT_FALSE(ownBanner().activeSelf());
}

TEST_F(AdCallPoints, AWonLevelShowsTheBannerAndTheGamesOwnInterstitial) {
    openLevel(1);
    tapStart();
    frames(1);
    const size_t before = ads().calls().size();
    // The win is sent straight to the tagged interface object, so no fight has to be played out.
    world().send(*world().findWithTag(tags::ingamegui), Name("game_ended"), Value(true));
    frames(1);
    const Names calls = callNames(before);
    // The comparison below reads the first four entries through iterators, so a shorter list has
    // to stop the test here. Further calls after the fourth are allowed.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(Names(calls.begin(), calls.begin() + 4),
              (Names{"showBanner BOTTOM SmartBanner", "event On_Show_Custom_Banner", "showInterstitial",
                     "event On_Show_Custom_Interstitial"}));
    EXPECT_TRUE(ownInterstitial().activeSelf());
    EXPECT_TRUE(ownBanner().activeSelf());
}

TEST_F(AdCallPoints, GatedProviderCallsWaitForBothGatesAndUngatedOnesGoThrough) {
    // One setting of the gates with the calls expected from the checked and from the unchecked
    // path; an empty list means that nothing is requested.
    struct Case {
        const char* country;
        bool releaseOpen;
        bool ignoreCountry;
        const char* provider;
        Names gated;
        Names ungated;
    };
    // Pakistan is held back even with the release gate open, unless the country is ignored;
    // Germany passes the country gate but is held back while the release gate is closed. The
    // "unityads" request is logged without a provider name, on both paths.
    const std::vector<Case> cases = {
        {"Pakistan", true, false, "admob", {}, {"showInterstitial admob"}},
        {"Pakistan", true, true, "admob", {"showInterstitial admob"}, {"showInterstitial admob"}},
        {"Germany", false, false, "admob", {}, {"showInterstitial admob"}},
        {"Germany",
         true,
         false,
         "chartboost",
         {"showInterstitial chartboost"},
         {"showInterstitial chartboost"}},
        {"Germany", true, false, "unityads", {"showInterstitial"}, {"showInterstitial"}},
    };
    openLevel(1);
    // Offline, so that no own interstitial answers and only the requests are seen.
    world().system<Platform>().setNetworkReachable(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.provider);
        // The country and both switches are set anew in each pass, because the world is shared and
        // a value from the case before would otherwise carry over.
        world().system<PrefStore>().setString(keys::which_country, c.country);
        *promotion::read_date::dev_release = c.releaseOpen;
        *promotion::ignore_country = c.ignoreCountry;
        size_t before = ads().calls().size();
        gui().show_ad_with_date_checker(c.provider);
        EXPECT_EQ(callNames(before), c.gated);
        before = ads().calls().size();
        gui().show_ad_without_date_checker(c.provider);
        EXPECT_EQ(callNames(before), c.ungated);
    }
}

TEST_F(AdCallPoints, RewardedVideosGrantOnlyWhenWatchedToTheEnd) {
    // Set before the level opens; the cast to TestAdService further down holds only when the test
    // service is the one in use.
    Platform::launchOptions().testAds = true;
    openLevel(1);
    SceneObject& panel = world().createObject("RewardPanel");
    panel.setActive(false);
    SceneObject& label = world().createObject("RewardCoins");
    Text* coins = label.addComponent<Text>();
    SceneObject& button = world().createObject("RewardButton");
    auto* reward = button.addComponent<services::reward_video_interface>();
    reward->is_any_panel_to_enable = true;
    reward->random_coins_or_not = true;
    reward->panel_to_enable_for_reward = &panel;
    reward->coins_text = coins;
    frames(1);
    ads().initialize();
    PrefStore& store = world().system<PrefStore>();
    // Starting from zero makes the stored coins equal to the sum of the amounts granted below.
    store.setInt(keys::total_coins, 0);

    // A video closed early grants nothing.
    reward->double_coins_pressed();
    // No time passes between the press and the closing, so the video cannot have reached its end.
    static_cast<TestAdService&>(ads()).closeRewardedVideo();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(store.getInt(keys::total_coins), 0);

    std::set<int> amounts;
    int total = 0;
    // If the ten amounts are equally likely, 150 videos miss a given one with a chance of 0.9 to
    // the power of 150, so about one run in 700,000 would lack some amount.
    for (int i = 0; i < 150; ++i) {
        reward->double_coins_pressed();
        // The extra tenth of a second carries the clock past the video's end before the label is
        // read.
        runFor(TestAdService::kRewardedVideoSeconds + 0.1);
        // The label shows the amount of this one video and not a running sum, so the sum is kept
        // here.
        const int amount = std::stoi(coins->text);
        amounts.insert(amount);
        total += amount;
    }
    EXPECT_TRUE(panel.activeSelf());
    // The set is sorted, so its ends are the smallest and the largest amount. Ten different
    // integers from 0 to 9 mean that each of them came up.
    EXPECT_EQ(*amounts.begin(), 0);
    EXPECT_EQ(*amounts.rbegin(), 9);
    EXPECT_EQ(amounts.size(), 10u);
    EXPECT_EQ(store.getInt(keys::total_coins), total);
    reward->panel_close_button();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(AdCallPoints, TheDoublingVideoOnTheResultsDoublesTheLevelsCoins) {
    Platform::launchOptions().testAds = true;
    openLevel(1);
    ads().initialize();
    tapStart();
    frames(1);
    world().send(*world().findWithTag(tags::ingamegui), Name("game_ended"), Value(true));
    frames(1);
    // Both figures are read after the win and before the video, so that the differences below come
    // from the video alone.
    const int coins = gui().level_coins;
    const int stored = world().system<PrefStore>().getInt(keys::total_coins);
    SceneObject* button = world().find("DoubleCoinsVideo");
    ASSERT_NE(button, nullptr);
    button->getComponent<services::reward_video_interface>()->double_coins_pressed();
    EXPECT_FALSE(button->activeSelf()) << "the button goes at once";
    runFor(TestAdService::kRewardedVideoSeconds + 0.1);
    EXPECT_EQ(gui().level_coins, 2 * coins);
    // The stored total grows by the level's coins once more and is not itself doubled: with 30
    // level coins and 130 stored, the results would show 60 and the store 160.
    EXPECT_EQ(world().system<PrefStore>().getInt(keys::total_coins), stored + coins);
}

TEST_F(AdCallPoints, ThePanelsBannerHandlerShowsTheOwnBannerUnlessThePanelHidesIt) {
    openLevel(1);
    tapStart();
    frames(1);
    SceneObject& panel = world().createObject("SomePanel");
    // The panel is switched off before it gets the handler, so the handler first becomes active
    // with the setActive(true) below.
    panel.setActive(false);
    auto* handler = panel.addComponent<services::BannerHandlerScript>();
    panel.setActive(true);
    EXPECT_TRUE(ownBanner().activeSelf());
    EXPECT_TRUE(handler->banner_script) << "found by its tag";
    panel.setActive(false);
    // The flag is changed while the panel is off and takes effect when the panel is switched on
    // again.
    handler->hideOnThisPanel = true;
    panel.setActive(true);
    EXPECT_FALSE(ownBanner().activeSelf()) << "even with no network banner";

    // The hiding flag is cleared again, so that the missing network is the only thing left to keep
    // the banner away.
    handler->hideOnThisPanel = false;
    panel.setActive(false);
    world().system<Platform>().setNetworkReachable(false);
    panel.setActive(true);
    EXPECT_FALSE(ownBanner().activeSelf()) << "offline it shows nothing";
}

TEST_F(AdCallPoints, TheMenusOwnBannerGivesWayToTheScreensWhoseButtonsItWouldCover) {
    openLevel(1);  // the promotion canvas with a downloaded catalogue
    world().system<PrefStore>().setInt(keys::language_selected, 1);
    ASSERT_TRUE(world().scenes().loadSceneNow("main_menu"));
    frames(3);
    auto* menu = world().findObjectOfType<shell::main_menu_1>();
    ASSERT_NE(menu, nullptr);
    // The banner is given one full rotation period to appear after the menu has loaded.
    runFor(promotion::custom_banner_timer::kRotationSeconds);
    EXPECT_TRUE(ownBanner().activeSelf()) << "the main panel shows the downloaded games";
    menu->play_btn_presssed_G3();
    frames(1);
    EXPECT_FALSE(ownBanner().activeSelf()) << "the fighter screen's bottom buttons stay free";
    menu->back_pressed_character();
    frames(1);
    // A full period is allowed here too: the banner has to be back by then, not at the moment of
    // the return.
    runFor(promotion::custom_banner_timer::kRotationSeconds);
    EXPECT_TRUE(ownBanner().activeSelf()) << "back on the main panel, the banner shows again";
}

}  // namespace
}  // namespace sb::test
