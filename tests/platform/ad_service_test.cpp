// The advertising services: consent, the hand-over events of the no-ad service, and the simulated
// ads of --test-ads.
#include "engine/platform/ad_service.hpp"

#include <gtest/gtest.h>

#include "engine/prefs/pref_file.hpp"

#include "tests/platform/platform_fixture.hpp"

namespace sb {
namespace {

// Drives the advertising service that the world picks and checks it from three sides: the events
// it raises, the calls it records and the answers given to reward callbacks. The fixture collects
// events in one list in order of arrival, and a test must call listenToEvents before the actions
// it wants to see there. The derived fixture switches on the simulated ads and runs the same
// interface against them.
class AdServiceTest : public test::PlatformTest {
  protected:
    AdService& ads() { return world().system<Advertising>().service(); }
    // Counts the hand-over events as the promotion displays would receive them.
    void listenToEvents() {
        // The lambda takes `e` by value, because the loop variable is gone by the time an event
        // arrives.
        for (AdEvent e :
             {AdEvent::ShowCustomInterstitial, AdEvent::ShowCustomBanner, AdEvent::HideCustomBanner})
            ads().listen(e, [this, e] { events.push_back(e); });
    }
    std::vector<AdEvent> events;
};

TEST_F(AdServiceTest, ConsentIsStoredUnderUserConsentAndSurvivesARestart) {
    EXPECT_FALSE(ads().consentWasSet());
    EXPECT_EQ(ads().consent(), ConsentAnswer::Unset);
    ads().setConsent(false);
    EXPECT_EQ(ads().consent(), ConsentAnswer::Deny);
    ads().setConsent(true);
    // The preference file is read back after a frame has run, not straight after setConsent.
    frames(1);
    EXPECT_EQ(readPrefFile(userDir().file("prefs.json")).values.at("UserConsent"), PrefValue(1));
    ads().initialize();
    // initialize is recorded with the answer in force at that moment, hence Accept, the later of
    // the two.
    EXPECT_EQ(
        ads().calls(),
        (std::vector<AdCall>{{"setConsent", "Deny"}, {"setConsent", "Accept"}, {"initialize", "Accept"}}));
}

TEST_F(AdServiceTest, WithoutAdsTheGamesOwnDisplaysAreAskedToStandIn) {
    Platform& platform = world().system<Platform>();
    listenToEvents();
    ads().initialize();
    EXPECT_NE(dynamic_cast<NoAdService*>(&ads()), nullptr);
    EXPECT_FALSE(ads().isInterstitialAvailable("admob"));
    EXPECT_FALSE(ads().isRewardedVideoAvailable());

    platform.setNetworkReachable(true);
    ads().showInterstitial("admob");
    ads().showInterstitial("some_other_network");
    platform.setNetworkReachable(false);
    ads().showInterstitial();  // offline: nothing stands in
    // The banner is handed over although the network is still off, unlike the interstitial above.
    ads().showBanner(BannerPosition::BOTTOM, BannerType::SmartBanner);
    EXPECT_FALSE(ads().isBannerOnScreen());
    ads().hideBanner();
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::ShowCustomInterstitial, AdEvent::ShowCustomInterstitial,
                                            AdEvent::ShowCustomBanner, AdEvent::HideCustomBanner}));

    std::vector<std::pair<bool, std::string>> rewards;
    ads().showRewardedVideo(
        [&](bool completed, const std::string& network) { rewards.emplace_back(completed, network); });
    // No frame has run since the request: the refusal comes back at once, with an empty network
    // name.
    EXPECT_EQ(rewards, (std::vector<std::pair<bool, std::string>>{{false, ""}}));

    // The provider is recorded as asked when known, as the service's choice otherwise.
    std::vector<std::string> asked;
    for (const AdCall& c : ads().calls())
        if (c.name == "showInterstitial") asked.push_back(c.arg);
    // The offline call is recorded as well, though it raised no event, so there are three entries
    // for two interstitial events.
    EXPECT_EQ(asked, (std::vector<std::string>{"admob", "", ""}));
}

class TestAdsTest : public AdServiceTest {
  protected:
    // Set before the test body first asks for ads(), so that the service it gets is the simulated
    // one.
    TestAdsTest() { Platform::launchOptions().testAds = true; }
    // The cast to a reference throws std::bad_cast if a different service is running.
    TestAdService& testAds() { return dynamic_cast<TestAdService&>(ads()); }
};

TEST_F(TestAdsTest, TheSimulatedInterstitialStaysUntilClosed) {
    listenToEvents();
    EXPECT_FALSE(ads().isInterstitialAvailable()) << "nothing loads before initialisation";
    ads().initialize();
    ASSERT_TRUE(ads().isInterstitialAvailable("facebook"));
    ads().showInterstitial("facebook");
    runFor(30.0);
    EXPECT_TRUE(testAds().interstitialShowing());
    // One interstitial at a time: while it shows, the next is not offered, and closing it makes
    // one available again.
    EXPECT_FALSE(ads().isInterstitialAvailable());
    testAds().closeInterstitial();
    EXPECT_FALSE(testAds().interstitialShowing());
    EXPECT_TRUE(ads().isInterstitialAvailable());

    ads().showBanner(BannerPosition::TOP, BannerType::Banner);
    EXPECT_TRUE(ads().isBannerOnScreen());
    // A banner shown by the service itself tells the game's own banner to hide. The list holds
    // nothing else, so the simulated interstitial raised none of the three events.
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::HideCustomBanner});
}

TEST_F(TestAdsTest, ARewardedVideoCompletesAfterThreeRealSecondsEvenWhilePaused) {
    ads().initialize();
    world().setTimeScale(0.0f);
    std::vector<std::pair<bool, std::string>> rewards;
    auto record = [&](bool completed, const std::string& network) {
        rewards.emplace_back(completed, network);
    };
    ASSERT_TRUE(ads().isRewardedVideoAvailable());
    ads().showRewardedVideo(record);
    // 2.9 and then 0.2 more seconds straddle the three-second mark. With the time scale at 0, the
    // video can't be counting scaled game time.
    runFor(2.9);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(testAds().rewardedVideoShowing());
    runFor(0.2);
    EXPECT_EQ(rewards, (std::vector<std::pair<bool, std::string>>{{true, "house"}}));
    EXPECT_FALSE(testAds().rewardedVideoShowing());

    // Closed early: no reward, and nothing arrives later.
    ads().showRewardedVideo(record);
    runFor(1.0);
    testAds().closeRewardedVideo();
    // Runs well past three seconds, so a completion still pending from the closed video would show
    // up as a third entry.
    runFor(5.0);
    EXPECT_EQ(rewards, (std::vector<std::pair<bool, std::string>>{{true, "house"}, {false, "house"}}));
}

}  // namespace
}  // namespace sb
