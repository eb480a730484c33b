// The two older shops that no menu opens: store fills the balance and reads the armour choice;
// store1 fills its keys, stands the game still the first time its screen is on, buys packs of
// medic kits and air strikes for its prices or raises its not-enough prompt, and lets time run
// again when it closes.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"
#include "game/store/store.hpp"
#include "game/store/store1.hpp"

#include "tests/hud/hud_fixture.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;

class OlderShops : private HudPrefsFolder, public WorldTest {
  protected:
    void open() {
        registerGameTypes();
        world().resources().addSource("scenes/older_shops.json", R"({"objects": [
          {"name": "Store", "components": [{"type": "store"}]},
          {"name": "Store1", "components": [{"type": "store1"}]}]})");
        ASSERT_TRUE(world().scenes().loadSceneNow("older_shops"));
        frames(1);
        shop = world().findObjectOfType<store::store1>();
        ASSERT_NE(shop, nullptr);
    }
    PrefStore& prefs() { return world().system<PrefStore>(); }
    store::store1* shop = nullptr;
};

TEST_F(OlderShops, FillTheirKeysOnlyWhereTheyAreAbsent) {
    prefs().setInt(keys::medic_pack_count, 4);
    open();
    EXPECT_EQ(prefs().getInt(keys::total_coins), 0);
    EXPECT_EQ(prefs().getInt(keys::medic_pack_count), 4);
    EXPECT_EQ(prefs().getInt(keys::air_strike_count), 1);
    EXPECT_EQ(prefs().getInt(keys::armour_selected), -1);
    EXPECT_EQ(prefs().getInt(keys::armour_equipped), 0);
    EXPECT_EQ(world().findObjectOfType<store::store>()->armour_type_euiped, -1);
    EXPECT_FALSE(shop->is_store_selected);
}

TEST_F(OlderShops, Store1BuysItsPacksWhileItsScreenIsOnAndHoldsTheGameUntilItCloses) {
    prefs().setInt(keys::total_coins, 1300);
    open();
    shop->buy_medic_pack(1);
    EXPECT_EQ(prefs().getInt(keys::total_coins), 1300) << "no purchase while the screen is off";

    shop->is_store_selected = true;
    frames(1);
    EXPECT_FLOAT_EQ(world().timeScale(), 0.0f);
    shop->buy_medic_pack(1);  // 3 packs for 800
    EXPECT_EQ(prefs().getInt(keys::total_coins), 500);
    EXPECT_EQ(prefs().getInt(keys::medic_pack_count), 1 + 3);
    EXPECT_EQ(shop->total_medi_pack, 4);
    shop->buy_air_strike(0);  // 1 for exactly the 500 left
    EXPECT_EQ(prefs().getInt(keys::total_coins), 0);
    EXPECT_EQ(prefs().getInt(keys::air_strike_count), 2);
    shop->buy_air_strike(2);
    EXPECT_TRUE(shop->show_not_enough_propmt);
    EXPECT_EQ(prefs().getInt(keys::air_strike_count), 2);
    shop->ok_pressed();
    EXPECT_FALSE(shop->show_not_enough_propmt);
    shop->back_pressed();
    EXPECT_FALSE(shop->is_store_selected);
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f);
}

}  // namespace
}  // namespace sb::test
