// The promotion displays of the start-up scene's promotion canvas against a real server: the
// full-screen promotion and the rotating banner answering the advertising service's hand-over
// events, what they leave out, and what they do offline; the built-in promotion sets.
#include <set>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/platform/address_opener.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/promotion/custom_banner.hpp"
#include "game/promotion/custom_banner_timer.hpp"
#include "game/promotion/custom_interstitial.hpp"
#include "game/promotion/get_data_from_server.hpp"
#include "game/promotion/infinite_object.hpp"
#include "game/promotion/more_games.hpp"
#include "game/promotion/top_new_games.hpp"

#include "tests/promotion/promotion_site.hpp"

namespace sb::test {
namespace {

using promotion::Get_Data_From_Server;

// Starting the canvas is left to launch() instead of a constructor, so a test can first fill the
// site, or leave it empty to make every download fail.
class PromotionDisplaysTest : public PromotionTest {
  protected:
    // The settings and the recording opener come before the canvas, so its first requests already
    // go to the site and no address leaves the test. The ASSERT returns from this helper only, not
    // from the test that called it.
    void launch() {
        useSite(site);
        auto opener = std::make_unique<RecordingAddressOpener>();
        opened_ = opener.get();
        world().system<Platform>().useAddressOpener(std::move(opener));
        canvas_ = world().instantiate("PromotionCanvas");
        ASSERT_NE(canvas_, nullptr);
        frames(1);
    }
    // Hidden objects are not found by path: the displays' own fields lead to them.
    SceneObject& fullScreen() { return interstitial().inst_bg->object(); }
    // Goes through the timer component, so it can be used only while the canvas, or another object
    // with that component, is in the World.
    SceneObject& banner() { return *world().findObjectOfType<promotion::custom_banner_timer>()->banner_obj; }
    std::string shownPicture() { return fullScreen().getComponent<Image>()->sprite.name(); }
    promotion::Custom_Interstitial& interstitial() {
        return *canvas_->getComponent<promotion::Custom_Interstitial>();
    }
    Get_Data_From_Server& catalogue() { return *canvas_->getComponent<Get_Data_From_Server>(); }
    // The tests ask the service for an advertisement, as the game would, and watch the canvas
    // answer; they seldom call the displays directly.
    AdService& ads() { return world().system<Advertising>().service(); }
    const std::vector<std::string>& opened() const { return opened_->opened; }

    PromotionSite site;
    SceneObject* canvas_ = nullptr;
    RecordingAddressOpener* opened_ = nullptr;
};

TEST_F(PromotionDisplaysTest, AnInterstitialAskedForBeforeAnyPictureShowsTheScenesOwnEntry) {
    launch();  // nothing is served yet: every download fails
    EXPECT_FALSE(fullScreen().activeSelf());
    ads().showInterstitial();
    // No frame runs between the request and this check, so the display has to answer within the
    // call itself.
    EXPECT_TRUE(fullScreen().activeSelf());
    EXPECT_EQ(shownPicture(), "portrait_1");
    // Index 0 is the entry that comes with the scene; downloaded games are read from index 1 on.
    EXPECT_EQ(interstitial().random_number_for_links, 0);
    interstitial().open_game();
    EXPECT_TRUE(opened().empty()) << "the scene's own entry has no link";
    // open_game() closes the promotion even when there is no link to open.
    EXPECT_FALSE(fullScreen().activeSelf());
}

TEST_F(PromotionDisplaysTest, TheNewestDownloadedPictureShowsWithItsStoreLink) {
    site.putCatalogue();
    launch();
    settle();
    ads().showInterstitial();
    ASSERT_TRUE(fullScreen().activeSelf());
    const int k = interstitial().random_number_for_links;
    EXPECT_EQ(k, 1);
    EXPECT_EQ(shownPicture(), catalogue().get_inst_image(1).name());
    // The prefix test tells a downloaded texture from a picture such as "portrait_1" that belongs
    // to the scene.
    EXPECT_EQ(shownPicture().rfind("download:", 0), 0u) << "a run-time texture, never a content file";
    interstitial().open_privacy();
    interstitial().open_game();
    // The record keeps the order of the calls: the privacy page first, then the link of the same
    // index 1 whose picture was shown.
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://streetbrawl.invalid/privacy",
                                                  catalogue().get_inst_link(1)}));
    EXPECT_FALSE(fullScreen().activeSelf());

    ads().showInterstitial();
    interstitial().close_btn();
    EXPECT_FALSE(fullScreen().activeSelf());
    // Still the two addresses from before: closing with the button opens nothing.
    EXPECT_EQ(opened().size(), 2u);
}

TEST_F(PromotionDisplaysTest, TheCloseButtonTheControlsFileNamesForEscapeClosesIt) {
    launch();
    world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
    // The promotion has to be showing before the press, because the button is looked up by path
    // and hidden objects are not found that way.
    ads().showInterstitial();
    ASSERT_TRUE(fullScreen().activeSelf());
    TouchDriver touch(world());
    const TouchResult tap = touch.press("AdsObj/PromoFullScreen/PromoClose");
    // The result converts to false when the press did not work, and its message then gives the
    // reason.
    ASSERT_TRUE(tap) << tap.message;
    EXPECT_FALSE(fullScreen().activeSelf());
}

TEST_F(PromotionDisplaysTest, TheRunningGameAndLinksWithoutAnIdentifierAreLeftOut) {
    site.putCatalogue();
    // Every interstitial game is this game; native games 2 and 4 are this game and a bare address.
    std::string inst;
    // The comma goes before every link but the first, so the list has exactly eight entries. It
    // replaces the file putCatalogue() wrote, and does so before launch() asks for it.
    for (int k = 1; k <= 8; ++k) inst += (k > 1 ? "," : "") + storeLink("com.streetbrawl.game");
    site.put("regional/inst/inst_links.html", inst);
    // Five links come first, then five names, so the name of game k is item 5 + k: "Three" is item
    // 8 and belongs to the link in item 3.
    site.put("regional/sb/native/native_links_sb.html",
             storeLink("com.maker.native1") + "," + storeLink("com.streetbrawl.game") + "," +
                 storeLink("com.maker.native3") + ",https://maker.example/game4," +
                 storeLink("com.maker.native5") + ",One,Two,Three,Four,Five");
    launch();
    settle();
    ads().showInterstitial();
    EXPECT_EQ(shownPicture(), "portrait_1") << "this game's own picture is not copied";
    interstitial().open_game();
    EXPECT_TRUE(opened().empty());

    // A banner copies the catalogue on its first frame: one made now, as in a later scene.
    SceneObject& later = world().createObject("LaterBanner");
    auto* timer = later.addComponent<promotion::custom_banner_timer>();
    // This frame must come after settle(); a banner that started earlier would have copied a
    // catalogue still without games.
    frames(1);
    EXPECT_EQ(timer->games_links[1], storeLink("com.maker.native1"));
    // A game left out leaves its slot empty and the later ones do not move up, so native game 5 is
    // still found at index 5.
    EXPECT_EQ(timer->games_links[2], "");
    EXPECT_EQ(timer->game_names[3], "Three");
    EXPECT_EQ(timer->games_links[4], "");
    // The name is dropped together with the link, so no text is left that leads nowhere.
    EXPECT_EQ(timer->game_names[4], "");
    EXPECT_EQ(timer->games_links[5], storeLink("com.maker.native5"));
}

TEST_F(PromotionDisplaysTest, WithFivePicturesKeptEveryShowPicksOneOfTheFirstFour) {
    site.putCatalogue();
    launch();
    settle();
    *Get_Data_From_Server::inst_counter = 5;
    // The count is an exclusive upper limit here: 5 gives the indices 1 to 4. With even draws, 60
    // shows would miss a given one with a chance of 0.75^60, about 1 in 31 million.
    std::set<int> shown;
    for (int i = 0; i < 60; ++i) {
        ads().showInterstitial();
        shown.insert(interstitial().random_number_for_links);
        interstitial().close_btn();
    }
    EXPECT_EQ(shown, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(PromotionDisplaysTest, TheRotatingBannerStaysHiddenUntilTheCatalogueNamesAGame) {
    launch();  // nothing is served yet: every download fails
    settle();
    // Several turns are run because one hidden turn could be chance; each must leave the banner
    // hidden.
    for (int i = 0; i < 10; ++i) {
        runFor(promotion::custom_banner_timer::kRotationSeconds);
        EXPECT_FALSE(banner().activeSelf()) << "an empty entry promotes nothing";
    }
}

TEST_F(PromotionDisplaysTest, OfflineTheInterstitialStaysHiddenAndTheNextBannerRequestHidesTheBanner) {
    site.putCatalogue();
    launch();
    settle();
    // The downloads alone do not bring up the banner in this test; a full rotation is run so that
    // it draws from the finished catalogue.
    runFor(promotion::custom_banner_timer::kRotationSeconds);
    EXPECT_TRUE(banner().activeSelf()) << "online, the rotating banner shows the downloaded games";
    auto* timer = world().findObjectOfType<promotion::custom_banner_timer>();
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        runFor(promotion::custom_banner_timer::kRotationSeconds);
        drawn.insert(timer->rand);
        // The text is compared through the index just drawn, so a banner that changed its index
        // but kept the old name would fail.
        EXPECT_EQ(banner().getComponentInChildren<Text>(true)->text,
                  timer->game_names[static_cast<size_t>(timer->rand)]);
    }
    // The five downloaded games have the indices 1 to 5; 0 must not be drawn while they are there.
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5}));

    // From here the order matters: losing the network changes nothing by itself, and the next
    // banner request is what hides the banner and ends the rotation.
    world().system<Platform>().setNetworkReachable(false);
    EXPECT_TRUE(banner().activeSelf()) << "nothing looks at the network until asked";
    ads().showBanner(BannerPosition::BOTTOM, BannerType::SmartBanner);
    EXPECT_FALSE(banner().activeSelf());
    runFor(10.0);
    EXPECT_FALSE(banner().activeSelf()) << "the rotation stopped";

    ads().showInterstitial();
    // The direct call is tried besides the service's request, so both ways in are shown to respect
    // the missing network.
    interstitial().Show_Custom_Interstitial();
    EXPECT_FALSE(fullScreen().activeSelf());

    world().system<Platform>().setNetworkReachable(true);
    ads().showBanner(BannerPosition::BOTTOM, BannerType::SmartBanner);
    // Back online, the request shows the banner at once, without waiting for a rotation.
    EXPECT_TRUE(banner().activeSelf());
    ads().hideBanner();
    EXPECT_FALSE(banner().activeSelf());
}

TEST_F(PromotionDisplaysTest, FixedBannersShowOneAtATimeAndPanelGroupsTakeTurns) {
    launch();
    SceneObject& set = world().createObject("Banners");
    // Inactive until the list is filled, so the component does not start with no banners to
    // manage.
    set.setActive(false);
    auto* banners = set.addComponent<promotion::custom_banner>();
    for (int i = 0; i < 3; ++i)
        banners->banners.push_back(&world().createObject("Banner" + std::to_string(i), &set));
    set.setActive(true);
    frames(1);
    // Counts each banner's own active flag, so the result does not depend on whether the parent is
    // active.
    const auto visible = [&] {
        int n = 0;
        for (auto& b : banners->banners) n += b->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(visible(), 0);
    for (int i = 0; i < 10; ++i) {
        // The message reaches the component by its method name. Exactly one visible banner after
        // each send means the previous one was hidden.
        world().send(set, Name("screen_change"));
        EXPECT_EQ(visible(), 1);
    }
    banners->close_btn_banner();
    EXPECT_EQ(visible(), 0);

    SceneObject& group = world().createObject("MoreGames");
    group.setActive(false);
    auto* panels = group.addComponent<promotion::more_games>();
    for (int i = 0; i < 3; ++i)
        panels->games_panels.push_back(&world().createObject("Panel" + std::to_string(i), &group));
    std::vector<int> shown;
    // Each activation shows the next panel and wraps after the last: 0, 1, 2, then 0 again. Two
    // panels visible at once would make the list longer than four entries.
    for (int i = 0; i < 4; ++i) {
        group.setActive(true);
        frames(1);
        for (int p = 0; p < 3; ++p)
            if (panels->games_panels[static_cast<size_t>(p)]->activeSelf()) shown.push_back(p);
        group.setActive(false);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(PromotionDisplaysTest, TopNewGamesOpensAListedGameOrTheDeveloperPage) {
    launch();
    SceneObject& button = world().createObject("TopNewGames");
    auto* top = button.addComponent<promotion::Top_new_games>();
    frames(1);
    top->open_top_new_game();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], "https://play.google.com/store/apps/developer?id=Streetbrawl")
        << "before the list arrived: the developer page";

    site.putCatalogue();
    // A new canvas is needed to download the lists served only now. The frame lets the old one go,
    // and the static objCreated flag, which does not end with the canvas, is cleared before the
    // second is made.
    world().destroy(*canvas_);
    frames(1);
    *promotion::infinite_object::objCreated = false;
    canvas_ = world().instantiate("PromotionCanvas");
    settle();
    std::set<std::string> games;
    // With even draws over eight links, 60 tries miss a given one with a chance of 0.875^60, about
    // 1 in 3,000.
    for (int i = 0; i < 60; ++i) {
        top->open_top_new_game();
        games.insert(opened().back());
    }
    // Exactly eight: the developer page would be a ninth address, so it is no longer used once the
    // list is there.
    EXPECT_EQ(games.size(), 8u);
    EXPECT_TRUE(games.contains(storeLink("com.maker.inst8")));
}

}  // namespace
}  // namespace sb::test
