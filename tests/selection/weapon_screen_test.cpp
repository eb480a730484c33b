// The weapon screen of the real main menu, by touches: a fresh store's looks, buying a weapon with
// exactly its price and equipping it (the showroom fighter carries it), browsing round and leaving
// without a choice, and the upgrade bars and marks:
// their fill, the next level's price, the button gone at the top level, too few coins.
#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"

#include "tests/shell/menu_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;

// Opens the real weapon screen and checks each touch twice: on the screen, through labels, bar
// fills and visible objects, and in the preference store, through prefs(). The constructor hands
// the base class a seeding function and then walks the menu to the weapon panel, so a test body
// begins with that panel open. Presses go by object name, and the helpers read the state back by
// object name too. Coins and upgrade levels persist between presses within a test, so the expected
// numbers build on the steps before them.
class WeaponScreen : public RealMenuScene {
  public:
    // The extra seeding runs last, so a test can overwrite the language or the coins as well as
    // add keys of its own.
    explicit WeaponScreen(int coins, const std::function<void(PrefStore&)>& more = {})
        : RealMenuScene([=](PrefStore& store) {
              store.setInt(keys::language_selected, 1);
              store.setInt(keys::total_coins, coins);
              if (more) more(store);
          }) {
        // EXPECT is used because the ASSERT macros return from the enclosing function, which a
        // constructor does not allow. A failed press is therefore recorded and the constructor
        // goes on.
        EXPECT_TRUE(press("Play"));
        EXPECT_TRUE(press("CharacterWeapons"));
        EXPECT_TRUE(shown("Weapon_Selection"));
    }
    // The named object must carry a Text, since the component is dereferenced unchecked; fill()
    // needs an Image in the same way.
    std::string text(std::string_view name) { return object(name).getComponent<Text>()->text; }
    float fill(std::string_view name) { return object(name).getComponent<Image>()->fillAmount(); }
    // Gives the number of the one visible weapon, 0 when none is visible and -1 when several are.
    // With 2 and 5 both visible it holds 2 after the second pass and -1 after the fifth, and a
    // third one would leave it at -1.
    int weaponShown() {
        int shownWeapon = 0;
        for (int n = 1; n <= 6; ++n)
            if (shown("Weapon_" + std::to_string(n))) shownWeapon = shownWeapon ? -1 : n;
        return shownWeapon;
    }
};

TEST(WeaponScreen, AFreshStoreOwnsTheFirstWeaponAndShowsTheOthersLocked) {
    WeaponScreen screen(10);
    EXPECT_EQ(screen.weaponShown(), 1);
    EXPECT_TRUE(screen.shown("WeaponOwned_1"));
    EXPECT_EQ(screen.prefs().getInt(keys::weapon_sel_1), 1);
    // Five presses lead from weapon 1 to weapon 6, one per pass; the sixth press, after the loop,
    // tests the wrap.
    for (int n = 2; n <= 6; ++n) {
        ASSERT_TRUE(screen.press("NextWeapon"));
        EXPECT_EQ(screen.weaponShown(), n);
        EXPECT_TRUE(screen.shown("WeaponLocked_" + std::to_string(n))) << n;
        EXPECT_EQ(screen.prefs().getInt(progression::weaponsUnlockedKey(n)), 0) << n;
    }
    ASSERT_TRUE(screen.press("NextWeapon"));
    EXPECT_EQ(screen.weaponShown(), 1) << "on from the sixth is the first";
    ASSERT_TRUE(screen.press("PrevWeapon"));
    EXPECT_EQ(screen.weaponShown(), 6) << "back from the first is the sixth";
}

TEST(WeaponScreen, BuyingWithExactlyThePriceLeavesNothingAndEquipsTheWeapon) {
    // The coins equal the price on the label, so a check that asked for more than the price would
    // refuse this purchase.
    WeaponScreen screen(120);
    ASSERT_TRUE(screen.press("WeaponName3Btn"));
    EXPECT_EQ(screen.weaponShown(), 3);
    EXPECT_EQ(screen.text("WeaponPrice_3"), "120");
    ASSERT_TRUE(screen.press("BuyWeapon_3"));
    PrefStore& prefs = screen.prefs();
    EXPECT_EQ(prefs.getInt(keys::total_coins), 0);
    EXPECT_EQ(prefs.getInt(progression::weaponsUnlockedKey(3)), 1);
    // Buying alone already stores weapon 3 as the choice under both keys; Equip has not been
    // pressed yet.
    EXPECT_EQ(prefs.getInt(keys::current_weapon), 3);
    EXPECT_EQ(prefs.getInt(keys::weapon_sel_1), 3);
    EXPECT_EQ(screen.weaponShown(), 3);
    EXPECT_TRUE(screen.shown("WeaponOwned_3"));
    EXPECT_EQ(screen.text("WeaponsCoinsText"), "0");

    // Equipped, the bat is what the showroom fighter carries once he stands again.
    ASSERT_TRUE(screen.press("Equip_3"));
    EXPECT_FALSE(screen.shown("Weapon_Selection"));
    // The fighter does not have to carry the weapon at once, so frames pass before his model is
    // looked at.
    screen.frames(180);
    SceneObject* carried = screen.object("ShowroomFighter1").findChild("Model/CarriedWeapons");
    ASSERT_NE(carried, nullptr);
    // The children are matched by index to the weapon number. Weapons count from 1 and children
    // from 0, so child 3 must be active while child 0, like the others, stays inactive.
    for (size_t n = 0; n < carried->childCount(); ++n)
        EXPECT_EQ(carried->child(n).activeSelf(), n == 3) << carried->child(n).name();
}

TEST(WeaponScreen, BrowsingAndLeavingByBackKeepsTheStoredChoice) {
    // Weapon 2 is both unlocked and chosen, so the opening view can be told from the fresh store's
    // weapon 1.
    WeaponScreen screen(1000, [](PrefStore& store) {
        store.setInt(progression::weaponsUnlockedKey(2), 1);
        store.setInt(keys::weapon_sel_1, 2);
    });
    EXPECT_EQ(screen.weaponShown(), 2) << "the screen opens on the stored weapon";
    ASSERT_TRUE(screen.press("NextWeapon"));
    ASSERT_TRUE(screen.press("NextWeapon"));
    EXPECT_EQ(screen.weaponShown(), 4);
    ASSERT_TRUE(screen.press("WeaponBack"));
    EXPECT_FALSE(screen.shown("Weapon_Selection"));
    EXPECT_TRUE(screen.shown("CharacterSelectionPanel"));
    EXPECT_TRUE(screen.shown("ShowroomFighter1")) << "the fighter comes back into the showroom";
    // Weapon 4 was on view when the screen closed, yet the stored choice is still 2: browsing
    // moves the view only.
    EXPECT_EQ(screen.prefs().getInt(keys::weapon_sel_1), 2);
    EXPECT_EQ(screen.prefs().getInt(keys::total_coins), 1000);
}

TEST(WeaponScreen, TheDamageBarFillsAFifthALevelAndItsUpgradeGoesAtTheTop) {
    // 130 coins pay for both upgrades, 40 and then 80, and leave 10.
    WeaponScreen screen(130);
    const std::string key = progression::weaponStatisticKey(1, "damage");
    EXPECT_EQ(screen.prefs().getInt(key), 1) << "a fresh store starts each upgrade at 1";
    // The fill is the level divided by five: 1 gives 0.2, 2 gives 0.4 and 3 gives 0.6. The top
    // level is 3, so a fully upgraded weapon still shows a bar that is not full.
    EXPECT_FLOAT_EQ(screen.fill("DamageBar_1"), 0.2f);
    EXPECT_EQ(screen.text("UpgradePrice_damage_1"), "40");

    ASSERT_TRUE(screen.press("DamageUpgrade_1"));
    EXPECT_EQ(screen.prefs().getInt(key), 2);
    EXPECT_EQ(screen.prefs().getInt(keys::total_coins), 90);
    EXPECT_FLOAT_EQ(screen.fill("DamageBar_1"), 0.4f);
    EXPECT_EQ(screen.text("UpgradePrice_damage_1"), "80");
    EXPECT_EQ(screen.text("WeaponsCoinsText"), "90");

    ASSERT_TRUE(screen.press("DamageUpgrade_1"));
    EXPECT_EQ(screen.prefs().getInt(key), 3);
    EXPECT_EQ(screen.prefs().getInt(keys::total_coins), 10);
    EXPECT_FLOAT_EQ(screen.fill("DamageBar_1"), 0.6f);
    EXPECT_FALSE(screen.shown("DamageUpgrade_1")) << "no upgrade beyond the top level";
    EXPECT_EQ(screen.text("UpgradePrice_damage_1"), "");

    // The levels reach the level's record of the choice when the weapon is equipped.
    ASSERT_TRUE(screen.press("Equip_1"));
    EXPECT_EQ(progression::game_data::Instance()->ist_damage, 3);
    // The clip size was never upgraded and stays at its starting 1, which shows that the damage
    // level went into its own field only.
    EXPECT_EQ(progression::game_data::Instance()->ist_clip_size, 1);
}

TEST(WeaponScreen, TheClipSizeMarksShowTheLevelAndTooFewCoinsBuyNothing) {
    // Level 2 makes the next upgrade cost 80, so 50 coins fall short while the button is still
    // there to press.
    WeaponScreen screen(
        50, [](PrefStore& store) { store.setInt(progression::weaponStatisticKey(1, "clipsize"), 2); });
    EXPECT_TRUE(screen.shown("ClipMark_1_1"));
    EXPECT_TRUE(screen.shown("ClipMark_1_2"));
    EXPECT_FALSE(screen.shown("ClipMark_1_3"));
    EXPECT_EQ(screen.text("UpgradePrice_clipsize_1"), "80");

    // The press itself succeeds; the refusal shows in the unchanged level and coins and in the
    // notice that opens.
    ASSERT_TRUE(screen.press("ClipSizeUpgrade_1"));
    EXPECT_EQ(screen.prefs().getInt(progression::weaponStatisticKey(1, "clipsize")), 2);
    EXPECT_EQ(screen.prefs().getInt(keys::total_coins), 50);
    EXPECT_TRUE(screen.shown("WeaponNotEnoughCoins"));
    ASSERT_TRUE(screen.press("WeaponNotEnoughOk"));
    EXPECT_FALSE(screen.shown("WeaponNotEnoughCoins"));

    // The coins are changed in the store while the screen is open, so the purchase has to go by
    // the stored amount at the press and not by one remembered from the opening.
    screen.prefs().setInt(keys::total_coins, 80);
    ASSERT_TRUE(screen.press("ClipSizeUpgrade_1"));
    EXPECT_EQ(screen.prefs().getInt(keys::total_coins), 0);
    EXPECT_TRUE(screen.shown("ClipMark_1_3")) << "the marks follow the purchase";
    EXPECT_FALSE(screen.shown("ClipSizeUpgrade_1"));
}

}  // namespace
}  // namespace sb::test
