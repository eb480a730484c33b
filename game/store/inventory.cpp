/*
 * Shows one weapon statistic as a bar and sells its next level. Creation builds the stored key and
 * fills in a first level, which fill_bar() then reads to set the bar, the price and
 * next_invent_no. A press on the upgrade button pays the label's price, stores next_invent_no as
 * the new level, and refreshes the bar and the coin displays.
 */
#include "game/store/inventory.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/names/messages.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/store/coin_purchase.hpp"
#include "game/store/upgrade_price.hpp"

namespace sb::store {

namespace {

// The object the weapon screen's counts answer on, directly under the root of the hierarchy.
constexpr std::string_view kWeaponScreen = "Weapon_Selection";
constexpr float kBarPerLevel = 0.2f;

}  // namespace

void inventory::describe(TypeBuilder<inventory>& t) {
    t.field("inventory_name", &inventory::inventory_name)
        .field("weapon_number", &inventory::weapon_number)
        .field("initial_value", &inventory::initial_value)
        .field("final_value", &inventory::final_value)
        .field("upgrade_price_text", &inventory::upgrade_price_text)
        .field("upgrade_btn", &inventory::upgrade_btn)
        .field("not_enough_coinobj", &inventory::not_enough_coinobj)
        .field("bar_image", &inventory::bar_image)
        .field("upgrade_prices", &inventory::upgrade_prices)
        .field("weapon_name", &inventory::weapon_name)
        .field("next_invent_no", &inventory::next_invent_no)
        .op("fill_bar", &inventory::fill_bar)
        .op("upgrade_pressed", &inventory::upgrade_pressed);
}

void inventory::onCreate() {
    // Built before anything reads the store, since fill_bar() and the purchase both use this
    // string as their key.
    weapon_name = progression::weaponStatisticKey(weapon_number, inventory_name);
    PrefStore& store = world().system<PrefStore>();
    if (!store.hasKey(weapon_name)) store.setInt(weapon_name, initial_value);
}

void inventory::onActivate() {
    fill_bar();
}

void inventory::fill_bar() {
    const int level = world().system<PrefStore>().getInt(weapon_name);
    // Level 3 fills the bar to 0.6 and level 5 fills it completely.
    if (bar_image) bar_image->setFillAmount(static_cast<float>(level) * kBarPerLevel);
    next_invent_no =
        showNextUpgrade(level, final_value, upgrade_prices, upgrade_btn, upgrade_price_text, object());
}

void inventory::upgrade_pressed() {
    const std::optional<int> price = priceOfLabel(upgrade_price_text.get());
    if (!price) return;  // the highest level shows no price
    // This level was worked out by the last fill_bar(), in the same call that was given the price
    // label.
    const int level = next_invent_no;
    const PurchaseResult result = payFromStoredCoins(world().system<PrefStore>(), *price,
                                                     [&](PrefStore& s) { s.setInt(weapon_name, level); });
    if (result == PurchaseResult::NotEnoughCoins) {
        if (not_enough_coinobj) not_enough_coinobj->setActive(true);
        return;
    }
    // Has to follow the purchase: it reads the new level and moves next_invent_no on, so another
    // press does not buy the same level again.
    fill_bar();
    SceneObject* root = &object();
    while (root->parent()) root = root->parent();
    // The weapon screen may itself be the root of this hierarchy or sit below it; if it is
    // neither, no message is sent.
    if (root->name() == kWeaponScreen)
        world().send(*root, messages::show_total_coins);
    else if (SceneObject* screen = root->findChild(kWeaponScreen))
        world().send(*screen, messages::show_total_coins);
    refreshCountDisplays(world());
}

}  // namespace sb::store
