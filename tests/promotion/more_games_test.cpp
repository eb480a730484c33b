// The more-games address downloaded for the run (Android only), and the rotating icon and built-in
// promotion, against a real server on 127.0.0.1.
#include <set>

#include <gtest/gtest.h>

#include "engine/core/scene_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/platform/address_opener.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/promotion/custom_ad_static.hpp"
#include "game/promotion/menu_links.hpp"
#include "game/promotion/native_icon_ad.hpp"
#include "game/promotion/remote_more_games.hpp"
#include "game/promotion/remote_more_games_global.hpp"

#include "tests/promotion/promotion_site.hpp"

namespace sb::test {
namespace {

// The page MenuLinks holds when no download has replaced it, so it is the expected value in each
// case where nothing usable arrives.
constexpr const char* kConfigured = "https://play.google.com/store/apps/developer?id=Streetbrawl";

class MoreGamesTest : public PromotionTest {
  protected:
    // Looks the field up through the current World on each call, so the answer follows both a
    // download and the new World that resetWorld() makes.
    std::string moreGamesPage() { return promotion::MenuLinks::of(world().resources()).more_games_link1; }
    PromotionSite site;
};

// Each case is a launch of its own: give the setting, restart, choose the platform, add the
// component, then let the downloads end. Only the first case changes the page at once; the last
// one changes it after a second scene load.
TEST_F(MoreGamesTest, OnAndroidADownloadedAddressReplacesTheSecondMoreGamesPageForTheRun) {
    struct Case {
        const char* what;
        PlatformKind kind;
        std::string file;  // the three files' text; "" leaves them absent
        std::string page;
        // Expected can_fetch_url once the first attempt is over; it also switches on the second
        // half of the loop, where the files appear late.
        bool retries;
    };
    const std::string address = "https://play.google.com/store/apps/developer?id=Maker";
    const std::vector<Case> cases = {
        {"android, the file arrives", PlatformKind::Android, address, address, false},
        {"not android: nothing is asked", PlatformKind::Desktop, address, kConfigured, false},
        {"a trailing line break is no address", PlatformKind::Android, address + "\n", kConfigured, false},
        {"a failed download keeps the page and retries at each scene load", PlatformKind::Android, "",
         kConfigured, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // The site lives through the whole loop, so each case gets its own folder. With a shared
        // one, the last case would find the files of the first and its download would not fail.
        const std::string base = "case" + std::to_string(i);
        if (!c.file.empty())
            for (int n = 1; n <= 3; ++n) site.put(base + "/sbm1/sbm1_" + std::to_string(n) + ".html", c.file);
        set("promotion_regional_base", site.url("/site/" + base));
        resetWorld();
        // Chosen after the restart and before settle() runs the component's first frame, so the
        // component starts out on this platform.
        Platform::launchOptions().kind = c.kind;
        world().resources().addSource("scenes/empty.json", R"({"objects": []})");
        SceneObject& object = world().createObject("MoreGames");
        auto* remote = object.addComponent<promotion::remote_more_games>();
        // The component has to outlive loadSceneNow() below, as the scene load is what makes it
        // try again.
        world().keepAcrossLoads(object);
        settle();
        EXPECT_EQ(moreGamesPage(), c.page);
        EXPECT_EQ(remote->can_fetch_url, c.retries);
        if (c.kind == PlatformKind::Android) {
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // number after "sbm1_" is left open, which is why all three files carry the same text.
            EXPECT_EQ(remote->serverUrl.rfind(site.url("/site/" + base + "/sbm1/sbm1_"), 0), 0u)
                << remote->serverUrl;
        } else {
            // An empty address shows that no request was even prepared, which the unchanged page
            // alone would not prove.
            EXPECT_EQ(remote->serverUrl, "");
        }
        // The files now exist, but the page changes only through the scene load: in this case it
        // goes from kConfigured to the Maker address.
        if (c.retries) {
            site.put(base + "/sbm1/sbm1_1.html", address);
            site.put(base + "/sbm1/sbm1_2.html", address);
            site.put(base + "/sbm1/sbm1_3.html", address);
            ASSERT_TRUE(world().scenes().loadSceneNow("empty"));
            settle();
            EXPECT_EQ(moreGamesPage(), address);
        }
        // The launch options are reached without a World, so the kind would otherwise carry over
        // into whatever runs next.
        Platform::launchOptions().kind = PlatformKind::Headless;
    }
}

// Here a successful download does not end the fetching: the page becomes First, then Second after
// the next scene load.
TEST_F(MoreGamesTest, AGlobalAccountFetchesAtEverySceneLoadWhileActive) {
    const std::string first = "https://play.google.com/store/apps/developer?id=First";
    const std::string second = "https://play.google.com/store/apps/developer?id=Second";
    for (int n = 1; n <= 3; ++n) site.put("global/sbmg1/sbmg1_" + std::to_string(n) + ".html", first);
    set("promotion_global_base", site.url("/site/global"));
    resetWorld();
    Platform::launchOptions().kind = PlatformKind::Android;
    world().resources().addSource("scenes/empty.json", R"({"objects": []})");
    SceneObject& object = world().createObject("MoreGamesGlobal");
    object.addComponent<promotion::remote_more_games_global>();
    world().keepAcrossLoads(object);
    settle();
    EXPECT_EQ(moreGamesPage(), first);
    // Replaced before the load, because the load starts the fetch; the other way round the old
    // text could still be delivered.
    for (int n = 1; n <= 3; ++n) site.put("global/sbmg1/sbmg1_" + std::to_string(n) + ".html", second);
    ASSERT_TRUE(world().scenes().loadSceneNow("empty"));
    settle();
    EXPECT_EQ(moreGamesPage(), second);
    Platform::launchOptions().kind = PlatformKind::Headless;
}

TEST_F(MoreGamesTest, TheRotatingIconShowsDownloadedGamesAndGoesOffline) {
    site.putCatalogue();
    useSite(site);
    resetWorld();
    // The canvas downloads the catalogue the icon draws from, so it is made and settled before the
    // icon exists.
    ASSERT_NE(world().instantiate("PromotionCanvas"), nullptr);
    settle();
    SceneObject& iconObject = world().createObject("Icon");
    // Kept inactive while the picture and text references are filled in, so the component first
    // wakes with both set.
    iconObject.setActive(false);
    auto* ad = iconObject.addComponent<promotion::native_icon_ad>();
    ad->icon = iconObject.addComponent<Image>();
    ad->game_name = world().createObject("IconName").addComponent<Text>();
    iconObject.setActive(true);
    std::set<std::string> names;
    // With even, independent draws a given name would be missing after 40 turns with a chance of
    // 0.8^40, about 1 in 7,500.
    for (int i = 0; i < 40; ++i) {
        runFor(promotion::native_icon_ad::kRotationSeconds);
        names.insert(ad->game_name->text);
        EXPECT_EQ(ad->icon->sprite.name(), ad->game_images[static_cast<size_t>(ad->rand)].name());
    }
    // Comparing the whole set also rules out a turn that showed an empty or unknown name.
    EXPECT_EQ(names, (std::set<std::string>{"Native 1", "Native 2", "Native 3", "Native 4", "Native 5"}));

    // The object is switched off and on again because enabling is when the network is looked at;
    // no frame runs before the check.
    iconObject.setActive(false);
    world().system<Platform>().setNetworkReachable(false);
    iconObject.setActive(true);
    EXPECT_FALSE(iconObject.activeSelf()) << "offline the icon deactivates its object";
}

TEST_F(MoreGamesTest, TheBuiltInPromotionRotatesItsGamesAndOpensTheirStorePages) {
    auto opener = std::make_unique<RecordingAddressOpener>();
    // Ownership moves to the platform on the next line, so the plain pointer is taken first to
    // read the record later.
    RecordingAddressOpener* opened = opener.get();
    world().system<Platform>().useAddressOpener(std::move(opener));
    SceneObject& object = world().createObject("Static");
    object.setActive(false);
    auto* ad = object.addComponent<promotion::custom_ad_static>();
    ad->icon = &object;
    object.addComponent<Image>();
    // Names, links and images are parallel lists: entry i of each describes the same game, so all
    // three have two entries.
    ad->game_names = {"One", "Two"};
    ad->games_links = {"com.maker.one", "bad id; rm -rf /"};
    ad->game_images = {{}, {}};
    object.setActive(true);
    std::set<std::string> shown;
    for (int i = 0; i < 30; ++i) {
        runFor(promotion::custom_ad_static::kRotationSeconds);
        shown.insert(ad->pkg_id);
        ad->open_link();
    }
    // Proves that the malformed entry did have its turn; without this the address check below
    // could pass merely because it was never drawn.
    EXPECT_EQ(shown, (std::set<std::string>{"com.maker.one", "bad id; rm -rf /"}));
    // Repeated openings of the same page collapse into one entry, leaving only the distinct
    // addresses to compare.
    std::set<std::string> addresses(opened->opened.begin(), opened->opened.end());
    EXPECT_EQ(addresses,
              (std::set<std::string>{"https://play.google.com/store/apps/details?id=com.maker.one"}))
        << "a text that is no package identifier opens nothing";
}

}  // namespace
}  // namespace sb::test
