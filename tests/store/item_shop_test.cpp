// The item shop, in the real main menu and in the real level: buying packs (the balance and the
// count change together, the displays follow), exactly the price, too few coins, the tabs; in the
// level an empty medic button opens the shop, which stands the game still until it closes, and a
// pack bought there shows on the HUD's badge at once; closing it in the menu lets time run.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/progression/pref_keys.hpp"

#include "tests/hud/hud_fixture.hpp"
#include "tests/hud/real_level_fixture.hpp"
#include "tests/shell/menu_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;

// Exercises the shop through button presses found by object name and checks each purchase on two
// sides, the values in the PrefStore and the text on screen. The menu tests build a MenuShop,
// which seeds the store and arrives with the shop already open, while the level test seeds the
// store itself before it opens the level. In both, the counts must be stored before the scene is
// used, because the expected numbers all start from them.
std::string textOf(SceneObject& o) {
    return o.getComponent<Text>()->text;
}

// The lambda handed to the base seeds the store, and it captures the counts by value, so it holds
// its own copies. The constructor checks with EXPECT because GoogleTest's ASSERT macros cannot be
// used in a constructor; a shop that failed to open is reported, yet the test body still runs.
class MenuShop : public RealMenuScene {
  public:
    MenuShop(int coins, int medics)
        : RealMenuScene([=](PrefStore& store) {
              store.setInt(keys::language_selected, 1);
              store.setInt(keys::total_coins, coins);
              store.setInt(keys::Player_Medic, medics);
          }) {
        EXPECT_TRUE(press("Store"));
        EXPECT_TRUE(shown("StorePanel"));
    }
    std::string text(std::string_view name) { return textOf(object(name)); }
};

// One purchase: the state before, the button pressed and the state expected after. GoogleTest uses
// name as the test's suffix, so it must be unique and hold only letters, digits and underscores.
struct Pack {
    const char* name;
    int coins, medics;
    const char* button;
    int coinsAfter, medicsAfter;
    bool refused;
};

class MenuShopPacks : public ::testing::TestWithParam<Pack> {};

TEST_P(MenuShopPacks, ChangeTheBalanceAndTheCountTogetherOrNeither) {
    const Pack& c = GetParam();
    MenuShop shop(c.coins, c.medics);
    EXPECT_EQ(shop.text("StoreCoinsText"), std::to_string(c.coins));
    EXPECT_EQ(shop.text("HaveMedicCount"), std::to_string(c.medics));
    // Fatal on failure, since the checks below mean nothing unless the press took place.
    ASSERT_TRUE(shop.press(c.button));
    EXPECT_EQ(shop.prefs().getInt(keys::total_coins), c.coinsAfter);
    EXPECT_EQ(shop.prefs().getInt(keys::Player_Medic), c.medicsAfter);
    EXPECT_EQ(shop.text("StoreCoinsText"), std::to_string(c.coinsAfter));
    EXPECT_EQ(shop.text("HaveMedicCount"), std::to_string(c.medicsAfter));
    EXPECT_EQ(shop.shown("StoreNotEnoughCoins"), c.refused);
}

// The first case goes from 250 to 200 coins and from 0 to 3 kits. The second spends all 75 coins
// and goes from 1 kit to 6, so a balance equal to the price must be accepted. The third leaves 19
// coins and 2 kits untouched and must show the notice.
INSTANTIATE_TEST_SUITE_P(Cases, MenuShopPacks,
                         ::testing::Values(Pack{"ThreeKitsFor50From250", 250, 0, "MedicBuy_2", 200, 3, false},
                                           Pack{"ExactlyThePrice", 75, 1, "MedicBuy_3", 0, 6, false},
                                           Pack{"TooFewCoins", 19, 2, "MedicBuy_1", 19, 2, true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(MenuShop, TheTabsShowEachItemsPacksAndThePricesComeFromThePacks) {
    MenuShop shop(500, 0);
    EXPECT_EQ(shop.text("MedicPrice_2"), "50");
    EXPECT_TRUE(shop.shown("MedicOffer_1"));
    EXPECT_FALSE(shop.shown("PowerOffer_1"));
    ASSERT_TRUE(shop.press("Tab_POWERKILLS"));
    EXPECT_FALSE(shop.shown("MedicOffer_1"));
    EXPECT_TRUE(shop.shown("PowerOffer_3"));
    ASSERT_TRUE(shop.press("PowerBuy_3"));
    EXPECT_EQ(shop.prefs().getInt(keys::Intant_Power_Kill), 5);
    EXPECT_EQ(shop.text("HavePowerCount"), "5");
    ASSERT_TRUE(shop.press("Tab_BUTTKICKS"));
    EXPECT_TRUE(shop.shown("ButtkickOffer_2"));
    ASSERT_TRUE(shop.press("ButtkickBuy_2"));
    EXPECT_EQ(shop.prefs().getInt(keys::Butt_Kicks), 5);
    // The balance carries over between tabs: the two purchases take 150 together and leave 350.
    EXPECT_EQ(shop.prefs().getInt(keys::total_coins), 500 - 120 - 30);
}

TEST(MenuShop, ClosingTheShopInTheMenuLetsTimeRun) {
    MenuShop shop(100, 0);
    // Time is stopped by hand so that the final check can only pass if closing the shop sets the
    // scale back to 1.
    shop.world().setTimeScale(0.0f);
    ASSERT_TRUE(shop.press("StoreBack"));
    EXPECT_FALSE(shop.shown("StorePanel"));
    EXPECT_TRUE(shop.shown("MainMenuPanel"));
    EXPECT_FLOAT_EQ(shop.world().timeScale(), 1.0f);
}

// A store of this test's own, in place before the World starts.
class LevelShop : private HudPrefsFolder, public RealLevelTest {};

TEST_F(LevelShop, AnEmptyMedicButtonOpensTheShopWhichHoldsTheGameUntilItClosesAndFeedsTheBadge) {
    PrefStore& prefs = world().system<PrefStore>();
    prefs.setInt(keys::total_coins, 250);
    prefs.setInt(keys::Player_Medic, 0);
    openLevel(2);
    frames(60 * 8);  // the referee's countdown
    SceneObject* badge = world().find("MedicKitCountText");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(textOf(*badge), "0");

    TouchDriver touch(world());
    ASSERT_TRUE(touch.press("MedicKit"));
    SceneObject* shop = world().find("StorePanel");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->activeInHierarchy());
    EXPECT_FLOAT_EQ(world().timeScale(), 0.0f) << "the fight stands still while the shop is open";
    // Compared for exact equality after 30 frames, because a time scale of 0 must add nothing at
    // all.
    const double before = world().clock().gameTime;
    frames(30);
    EXPECT_EQ(world().clock().gameTime, before);

    ASSERT_TRUE(touch.press(world().find("MedicBuy_2")->path()));
    EXPECT_EQ(prefs.getInt(keys::Player_Medic), 3);
    EXPECT_EQ(prefs.getInt(keys::total_coins), 200);
    EXPECT_EQ(textOf(*badge), "3") << "the HUD's badge follows the purchase";

    ASSERT_TRUE(touch.press(world().find("StoreBack")->path()));
    EXPECT_FALSE(shop->activeInHierarchy());
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f);
    // The same button now takes the other path: with 3 kits in stock it uses one, leaving 2, and
    // the shop stays closed.
    ASSERT_TRUE(touch.press("MedicKit"));
    EXPECT_EQ(prefs.getInt(keys::Player_Medic), 2) << "the kit bought is used like any other";
    EXPECT_FALSE(shop->activeInHierarchy());
}

}  // namespace
}  // namespace sb::test
