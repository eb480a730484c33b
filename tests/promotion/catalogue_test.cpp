// The promotion catalogue against a real server on 127.0.0.1: what arrives where, the lists' shapes,
// untrusted downloads (garbage, oversized, hanging, failing), the country lookup and the two gates.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/net/http_client.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/promotion/can_enable.hpp"
#include "game/promotion/country_gate.hpp"
#include "game/promotion/country_lookup.hpp"
#include "game/promotion/geo_data.hpp"
#include "game/promotion/get_data_from_server.hpp"
#include "game/promotion/read_date.hpp"

#include "tests/net/test_images.hpp"
#include "tests/promotion/promotion_site.hpp"

namespace sb::test {
namespace {

using promotion::Get_Data_From_Server;
namespace keys = progression::keys;

// A seed whose first draw of the interstitial start is `start`, so a test knows where the links begin.
uint64_t seedDrawingFirst(int start) {
    // Tries seeds upwards until one gives the wanted first draw. The search has no upper limit, so
    // `start` has to be a value that range(1, 9) can give. The matching draw is already spent when
    // the seed is returned, so the caller must seed again with the result.
    for (uint64_t seed = 1;; ++seed) {
        Random::seed(seed);
        if (Random::range(1, 9) == start) return seed;
    }
}

// Gives each test a local site to serve files from, and a catalogue component in the fixture's
// World. The usual order is to put the files, point the settings at them, seed the draw, create
// the catalogue and settle() before looking at what arrived. References from createCatalogue() and
// store() belong to the current World and are of no use after resetWorld().
class CatalogueTest : public PromotionTest {
  protected:
    Get_Data_From_Server& createCatalogue(int account = 0) {
        SceneObject& object = world().createObject("AdsObj");
        // Inactive while the component is added, so that account_is is set before activation sets
        // the component going; with an active object the account would come too late.
        object.setActive(false);
        auto* catalogue = object.addComponent<Get_Data_From_Server>();
        catalogue->account_is = account;
        object.setActive(true);
        return *catalogue;
    }
    PrefStore& store() { return world().system<PrefStore>(); }
    PromotionSite site;
};

TEST_F(CatalogueTest, TheWholeCatalogueArrivesFromTheDrawnStart) {
    site.putCatalogue();
    useSite(site);
    // The seed is set right before the catalogue is created, so that the catalogue's draw of the
    // start is the first one made from it.
    Random::seed(seedDrawingFirst(8));
    Get_Data_From_Server& catalogue = createCatalogue();
    // Read before settle(): the start is drawn on activation, without waiting for a download.
    EXPECT_EQ(*Get_Data_From_Server::inst_random_no, 8);
    settle();

    EXPECT_EQ(catalogue.account_name_is, "sb");
    EXPECT_EQ(store().getString(keys::which_country), "Germany");
    // Drawn start 8 of 8: the links are games 8, 1, 2, 3, and the first picture is game 8's.
    EXPECT_EQ(catalogue.inst_links,
              (std::vector<std::string>{"", storeLink("com.maker.inst8"), storeLink("com.maker.inst1"),
                                        storeLink("com.maker.inst2"), storeLink("com.maker.inst3")}));
    // Only the first interstitial picture is fetched at the start, so picture 2 is still empty
    // although its link is known.
    EXPECT_EQ(*Get_Data_From_Server::inst_counter, 1);
    ASSERT_TRUE(catalogue.get_inst_image(1));
    // The served pictures tell themselves apart by width: game n's is 40 + n pixels wide, so 48
    // means game 8.
    EXPECT_EQ(catalogue.get_inst_image(1)->size.x, 48.0f);
    EXPECT_FALSE(catalogue.get_inst_image(2));
    // This list keeps the order of the file, games 1 to 8, and is not turned by the drawn start.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(catalogue.top_new_games_links[static_cast<size_t>(k)],
                  storeLink("com.maker.inst" + std::to_string(k)));
    EXPECT_EQ(*Get_Data_From_Server::native_counter, 5);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const size_t i = static_cast<size_t>(k);
        EXPECT_EQ(catalogue.native_links[i], storeLink("com.maker.native" + std::to_string(k)));
        EXPECT_EQ(catalogue.native_names[i], "Native " + std::to_string(k));
        ASSERT_TRUE(catalogue.native_images[i]);
        // Native picture k is 20 + k pixels wide, so a picture stored under the wrong index would
        // show here.
        EXPECT_EQ(catalogue.native_images[i]->size.x, static_cast<float>(20 + k)) << "image k is native k's";
    }

    // Each further call fetches the next game's picture, up to four; then nothing more is asked.
    for (int call = 0; call < 5; ++call) {
        // Five calls, though three are enough to go from one picture to four; the last two show
        // that the counter stays at 4. Each call is settled before the next, so that its picture
        // has arrived.
        catalogue.check_more_inst_images();
        settle();
    }
    EXPECT_EQ(*Get_Data_From_Server::inst_counter, 4);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(catalogue.get_inst_image(k));
        // Picture k and link k name the same game: 8, 1, 2, 3.
        const int game = k == 1 ? 8 : k - 1;
        // With start 8, picture 1 is 48 pixels wide and pictures 2 to 4 are 41, 42 and 43, each
        // matching the link at the same index.
        EXPECT_EQ(catalogue.get_inst_image(k)->size.x, static_cast<float>(40 + game));
        EXPECT_EQ(catalogue.get_inst_link(k), storeLink("com.maker.inst" + std::to_string(game)));
    }
}

TEST_F(CatalogueTest, AFirstStartOfflineFillsNothingAndPlacesThePlayerInTheGatedCountry) {
    // Nothing listens on this port, so connections to it fail instead of reaching a server.
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedLocalPort());
    set("promotion_regional_base", closed);
    set("promotion_global_base", closed);
    set("geolocation_url", closed + "/json");
    set("network_reachability", "offline");
    LogCapture log;
    Get_Data_From_Server& catalogue = createCatalogue();
    SceneObject& gated = world().createObject("GatedPromotion");
    // Kept inactive until the failed lookup has stored its country, so that the element tests the
    // gates against that value and not against an empty store.
    gated.setActive(false);
    gated.addComponent<promotion::can_enable>()->can_show_without_date = true;
    settle();

    // A failed lookup stores the gated country, which keeps the gates closed for a player whose
    // country is unknown.
    EXPECT_EQ(store().getString(keys::which_country), "Pakistan");
    EXPECT_EQ(*Get_Data_From_Server::inst_counter, 0);
    EXPECT_EQ(*Get_Data_From_Server::native_counter, 0);
    // The lists keep their entries even when nothing was downloaded; they are empty strings, not
    // missing elements.
    for (const auto* list : {&catalogue.inst_links, &catalogue.native_links, &catalogue.native_names,
                             &catalogue.top_new_games_links})
        for (const std::string& entry : *list) EXPECT_EQ(entry, "");
    // With no links, the random pick has to give an empty string as well.
    EXPECT_EQ(catalogue.get_me_random_inst_link(), "");
    EXPECT_TRUE(log.containsFragment("interstitial image")) << "a failed picture is logged";

    // An element that tests the gates from now on is hidden, even one that ignores the date.
    gated.setActive(true);
    // One frame is enough for the activated element to test the gates and switch its own object
    // off.
    frames(1);
    EXPECT_FALSE(gated.activeSelf());
    EXPECT_FALSE(promotion::gatesAreOpen(world()));
}

TEST_F(CatalogueTest, ListsOfEveryShapeFillWhatTheyHold) {
    struct Case {
        const char* what;
        std::string instList;
        std::string nativeList;
        std::vector<std::string> instLinks;    // entries 1..4
        std::string firstTopNewGame;           // entry 1
        std::vector<std::string> nativeLinks;  // entries 1..5
        std::vector<std::string> nativeNames;  // entries 1..5
        // A piece of text expected in the log, or null where none is looked for.
        const char* logged;
    };
    const std::string a = storeLink("com.a"), b = storeLink("com.b"), c = storeLink("com.c"),
                      d = storeLink("com.d"), e = storeLink("com.e"), f = storeLink("com.f"),
                      g = storeLink("com.g"), h = storeLink("com.h");
    const std::string lines = a + "\n" + b + "\n" + c + "\n" + d + "\n" + e + "\n" + f + "\n" + g + "\n" + h;
    // Five empty strings, the expected value for native links or names that were not filled.
    const std::vector<std::string> none(5, "");
    // The same text can fill the lists differently. The links are split at commas and line breaks,
    // but the top-new-games list at commas only, so a file with line breaks alone ends up whole in
    // its entry 1. Five native entries are links without names, while ten are five links followed
    // by five names. The byte strings are built with an explicit length, because a plain literal
    // would end at its zero byte.
    const std::vector<Case> cases = {
        {"line breaks only: the top-new-games reader splits at commas and keeps one entry",
         lines,
         a + "\n" + b + "\n" + c + "\n" + d + "\n" + e + "\nA\nB\nC\nD\nE",
         {a, b, c, d},
         lines,
         {a, b, c, d, e},
         {"A", "B", "C", "D", "E"},
         nullptr},
        {"exactly five native entries: links, no names",
         a + "," + b + "," + c + "," + d + "," + e + "," + f + "," + g + "," + h,
         a + "," + b + "," + c + "," + d + "," + e,
         {a, b, c, d},
         a,
         {a, b, c, d, e},
         none,
         nullptr},
        {"short lists fill the entries they have, empty entries dropped",
         a + ",," + b,
         a + ",\n," + b,
         {a, b, "", ""},
         a,
         {a, b, "", "", ""},
         none,
         nullptr},
        {"bytes that are not text fill nothing",
         std::string("\x01\x02garbage", 9),
         std::string("\x7f\x00zz", 4),
         {"", "", "", ""},
         "",
         none,
         none,
         "is not text"},
        {"a list over the size limit fills nothing",
         std::string(70 * 1024, 'x'),
         a + "," + std::string(70 * 1024, 'y'),
         {"", "", "", ""},
         "",
         none,
         none,
         "bytes long"},
    };
    // The files of all cases are put first, each under a folder of its own, so the second loop
    // only has to change the base address.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& tc = cases[i];
        SCOPED_TRACE(tc.what);
        const std::string base = "case" + std::to_string(i);
        site.put(base + "/inst/inst_links.html", tc.instList);
        // "sb" is the account name the catalogue uses for account 0, and it is part of both the
        // folder and the file name.
        site.put(base + "/sb/native/native_links_sb.html", tc.nativeList);
    }
    // A country answer that works, so that in these cases only the lists are put to the test.
    site.put("geo.json", R"({"countryCode":"DE","country":"Germany"})");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& tc = cases[i];
        SCOPED_TRACE(tc.what);
        set("promotion_regional_base", site.url("/site/case" + std::to_string(i)));
        set("geolocation_url", site.url("/site/geo.json"));
        // A fresh World per case, as each is a fresh start of the game.
        resetWorld();
        // Start 1 leaves the links in the order of the file, so the expected entries can be
        // written as a, b, c, d.
        Random::seed(seedDrawingFirst(1));
        LogCapture log;
        Get_Data_From_Server& catalogue = createCatalogue();
        settle();
        // Entry 0 is left out, as the lists are used from index 1.
        EXPECT_EQ(std::vector<std::string>(catalogue.inst_links.begin() + 1, catalogue.inst_links.end()),
                  tc.instLinks);
        EXPECT_EQ(catalogue.top_new_games_links[1], tc.firstTopNewGame);
        // The oversized native list begins with a valid link, yet nothing of it may appear: a list
        // over the limit is refused whole, not cut short.
        EXPECT_EQ(std::vector<std::string>(catalogue.native_links.begin() + 1, catalogue.native_links.end()),
                  tc.nativeLinks);
        EXPECT_EQ(std::vector<std::string>(catalogue.native_names.begin() + 1, catalogue.native_names.end()),
                  tc.nativeNames);
        if (tc.logged) {
            EXPECT_TRUE(log.containsFragment(tc.logged));
        }
    }
}

TEST_F(CatalogueTest, BadPicturesAndHangingOrFailingServersAreNetworkErrorsThatFillNothing) {
    site.putCatalogue();
    // Put after putCatalogue(), so it replaces a good picture. With start 1 it is the first
    // picture asked for.
    site.put("regional/inst/1.jpg", "<html>not a picture</html>");
    // 2100 pixels wide and only 8 high: the width alone is over the limit of 2048, though the file
    // is a proper JPEG.
    site.put("regional/sb/native/2.jpg", encodeJpeg(2100, 8, 1, 2, 3));
    useSite(site);
    {
        Random::seed(seedDrawingFirst(1));
        LogCapture log;
        Get_Data_From_Server& catalogue = createCatalogue();
        settle();
        // The counter goes up for a picture that arrived, not for one that was asked for.
        EXPECT_EQ(*Get_Data_From_Server::inst_counter, 0) << "garbage is no picture";
        EXPECT_TRUE(log.containsFragment("image from " + site.url("/site/regional/inst/1.jpg")));
        EXPECT_FALSE(catalogue.native_images[2]) << "a picture wider than 2048 pixels is refused";
        EXPECT_TRUE(log.containsFragment("larger than the 2048"));
        // Five native pictures less the refused second one.
        EXPECT_EQ(*Get_Data_From_Server::native_counter, 4);
        EXPECT_TRUE(catalogue.native_images[3]) << "the pictures after a refused one still arrive";
    }
    // One address does not answer and the other answers with an error; both must leave the lists
    // empty and let settle() come to an end.
    for (const char* server : {"/hang", "/fail"}) {
        SCOPED_TRACE(server);
        set("promotion_regional_base", site.url(server));
        set("geolocation_url", site.url(std::string(server) + "/json"));
        resetWorld();
        // The client belongs to the World, so the options are set after resetWorld(), and before
        // the catalogue is created, so that its requests run under them.
        world().system<HttpClient>().setOptions(HttpOptions{10.0, 0.5});
        // A country is stored beforehand to show that a failed lookup overwrites it, unlike an
        // answer that arrives but is too short.
        store().setString(keys::which_country, "Germany");
        LogCapture log;
        Get_Data_From_Server& catalogue = createCatalogue();
        settle();
        EXPECT_EQ(catalogue.inst_links[1], "");
        EXPECT_EQ(catalogue.native_links[1], "");
        EXPECT_EQ(*Get_Data_From_Server::native_counter, 0);
        EXPECT_EQ(store().getString(keys::which_country), "Pakistan") << "a failed lookup counts as offline";
    }
}

TEST_F(CatalogueTest, TheCountryIsTheAnswersFifthPieceAndAShortAnswerKeepsTheStoredOne) {
    // Without its quotes, colons and commas the first answer falls into {, countryCode, FR,
    // country, France, and the fifth piece is the country. The third has only four pieces. The
    // fourth does have a fifth piece, but it is 100 letters long and is not taken; the last one
    // has "d" there but starts with bytes that are not text. These three leave Germany stored.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"countryCode":"FR","country":"France","region":"IDF"})", "France"},
        {R"({"countryCode":"PK","country":"Pakistan"})", "Pakistan"},
        {R"({"countryCode":"FR"})", "Germany"},
        {std::string(100, 'z') + R"(,a,b,c,)" + std::string(100, 'w'), "Germany"},
        {std::string("\x01\x02,a,b,c,d", 10), "Germany"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        site.put("geo" + std::to_string(i) + ".json", cases[i].first);
        set("geolocation_url", site.url("/site/geo" + std::to_string(i) + ".json"));
        resetWorld();
        // Stored before GeoData exists, so that a kept value can be told from one that was looked
        // up.
        store().setString(keys::which_country, "Germany");
        SceneObject& object = world().createObject("Geo");
        // GeoData does the lookup without a catalogue, so no list or picture is asked for here.
        object.addComponent<promotion::GeoData>();
        settle();
        EXPECT_EQ(store().getString(keys::which_country), cases[i].second);
    }
}

TEST_F(CatalogueTest, GeoDataLooksAgainAtEverySceneLoadWhileTheLookupHasFailed) {
    set("geolocation_url", site.url("/site/geo.json"));  // not there yet: an HTTP error
    resetWorld();
    // A scene without objects: loading it is only a means to set off another lookup.
    world().resources().addSource("scenes/empty.json", R"({"objects": []})");
    SceneObject& object = world().createObject("Geo");
    object.addComponent<promotion::GeoData>();
    // Without this the load would remove the object and nothing would be left to look again.
    world().keepAcrossLoads(object);
    settle();
    EXPECT_EQ(store().getString(keys::which_country), "Pakistan");
    // The endpoint still fails here, so the second lookup stores the gated country once more.
    ASSERT_TRUE(world().scenes().loadSceneNow("empty"));
    settle();
    EXPECT_EQ(store().getString(keys::which_country), "Pakistan");
    // The endpoint answers from now on; the next scene load looks again, and once placed no more.
    site.put("geo.json", R"({"countryCode":"DE","country":"Germany"})");
    // The country stored after a failure does not count as an answer: GeoData asks again and
    // replaces it with Germany.
    ASSERT_TRUE(world().scenes().loadSceneNow("empty"));
    settle();
    EXPECT_EQ(store().getString(keys::which_country), "Germany");
    // A different answer is served from here on. Germany remaining after the next load shows that
    // no lookup took place, which the same answer could not show.
    site.put("geo.json", R"({"countryCode":"FR","country":"France"})");
    ASSERT_TRUE(world().scenes().loadSceneNow("empty"));
    settle();
    EXPECT_EQ(store().getString(keys::which_country), "Germany");
}

TEST_F(CatalogueTest, TheReleaseGateOpensOnTheExpectedDateOutsideTheCountryGateAndStaysOpen) {
    struct Case {
        const char* today;
        const char* country;
        // The negative value makes the loop leave the key out, so a missing key and a stored 0 are
        // separate cases.
        int storedBefore;  // -1: absent
        bool open;
        int storedAfter;
    };
    // 2016-05-28 is the first day that opens the gate: the day before stays closed, and so does
    // the end of 2015. A late date does not help in Pakistan. The last case has a date far too
    // early and the gated country, yet the stored 1 keeps the gate open, so the stored value goes
    // before both tests.
    const std::vector<Case> cases = {
        {"2016-05-27", "Germany", -1, false, 0}, {"2016-05-28", "Germany", -1, true, 1},
        {"2016-06-01", "Germany", 0, true, 1},   {"2015-12-31", "Germany", 0, false, 0},
        {"2027-01-01", "Pakistan", 0, false, 0}, {"2010-01-01", "Pakistan", 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.today) + " " + c.country + " " + std::to_string(c.storedBefore));
        set("today", c.today);
        resetWorld();
        // Country and stored gate are in place before the component is added, because it reads
        // them at once.
        store().setString(keys::which_country, c.country);
        if (c.storedBefore >= 0) store().setInt(keys::dev_rel, c.storedBefore);
        world().createObject("DateChecker").addComponent<promotion::read_date>();
        // Checked without a frame or settle() in between: adding the component to an active object
        // is enough to decide the gate.
        EXPECT_EQ(*promotion::read_date::dev_release, c.open);
        EXPECT_EQ(store().getInt(keys::dev_rel), c.storedAfter);
        // A closed gate is written down as 0 too, which getInt alone might not tell from a missing
        // key.
        EXPECT_TRUE(store().hasKey(keys::dev_rel));
    }
}

}  // namespace
}  // namespace sb::test
