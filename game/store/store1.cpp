/*
 * Runs an older shop that sells packs for stored coins and pauses the game when its screen first
 * shows. Creation fills in missing stored values, and the first frame copies them into the fields.
 * Both buy operations go through buy(), which pays, adds the pack to the stored count and reads
 * the copies again. The flag is_store_selected gates buying, play and back, while
 * show_not_enough_propmt blocks further buying until ok_pressed() clears it.
 */
#include "game/store/store1.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/names/messages.hpp"
#include "game/progression/first_values.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/store/coin_purchase.hpp"

namespace sb::store {

namespace keys = progression::keys;
using W = progression::FirstValueWriter;

void store1::describe(TypeBuilder<store1>& t) {
    t.field("native_width", &store1::native_width)
        .field("native_height", &store1::native_height)
        .field("called", &store1::called)
        .field("total_coins", &store1::total_coins)
        .field("show_not_enough_propmt", &store1::show_not_enough_propmt)
        .field("show_money_deals", &store1::show_money_deals)
        .field("total_medi_pack", &store1::total_medi_pack)
        .field("total_air_strike_pack", &store1::total_air_strike_pack)
        .field("shield_selected", &store1::shield_selected)
        .field("armour_type_euiped", &store1::armour_type_euiped)
        .field("is_store_selected", &store1::is_store_selected)
        .field("is_game_play", &store1::is_game_play)
        .field("medi_prices", &store1::medi_prices)
        .field("medi_pack_deal", &store1::medi_pack_deal)
        .field("air_strike_prices", &store1::air_strike_prices)
        .field("air_strike_pack_deal", &store1::air_strike_pack_deal)
        .op("buy_medic_pack", &store1::buy_medic_pack)
        .op("buy_air_strike", &store1::buy_air_strike)
        .op("play_pressed", &store1::play_pressed)
        .op("back_pressed", &store1::back_pressed)
        .op("ok_pressed", &store1::ok_pressed);
}

void store1::onCreate() {
    is_store_selected = false;
    PrefStore& store = world().system<PrefStore>();
    // Each key is filled only when absent, so existing balances and counts survive. Every key
    // listed here needs a first value for the Store1 writer, because the result is dereferenced
    // directly.
    for (std::string_view key : {keys::total_coins, keys::air_strike_count, keys::medic_pack_count,
                                 keys::armour_selected, keys::armour_equipped})
        progression::fillIfAbsent(store, key, *progression::firstValueOf(key, W::Store1));
}

void store1::readCounts() {
    const PrefStore& store = world().system<PrefStore>();
    total_coins = store.getInt(keys::total_coins);
    total_medi_pack = store.getInt(keys::medic_pack_count);
    total_air_strike_pack = store.getInt(keys::air_strike_count);
}

void store1::onFirstFrame() {
    armour_type_euiped = world().system<PrefStore>().getInt(keys::armour_selected);
    readCounts();
    // Sent last, so that the armour choice and the counts are already in the fields when a
    // receiver looks at them.
    if (is_game_play) world().send(object(), messages::refresh_values);
}

void store1::onFrame() {
    // The screen stops the game the first time it shows.
    if (is_store_selected && !called) {
        // Keeps later frames from setting the time scale to zero again.
        called = true;
        world().setTimeScale(0.0f);
    }
}

void store1::buy(const std::vector<int>& prices, const std::vector<int>& deals, int offer,
                 std::string_view key) {
    // An offer is an index into both lists, so it has to exist in prices and in deals. A press
    // while the screen is off or the prompt is up does nothing.
    if (!is_store_selected || show_not_enough_propmt || offer < 0 ||
        static_cast<size_t>(offer) >= prices.size() || static_cast<size_t>(offer) >= deals.size())
        return;
    const int pack = deals[static_cast<size_t>(offer)];
    // With the default medic lists, offer 1 costs 800 and holds 3 packs: 1000 coins and 2 packs
    // become 200 coins and 5 packs.
    const PurchaseResult result =
        payFromStoredCoins(world().system<PrefStore>(), prices[static_cast<size_t>(offer)],
                           [&](PrefStore& s) { s.setInt(key, s.getInt(key) + pack); });
    if (result == PurchaseResult::NotEnoughCoins) {
        show_not_enough_propmt = true;
        return;
    }
    // The purchase changed only the store, so the copies are read again before the refresh message
    // is sent.
    readCounts();
    if (is_game_play) world().send(object(), messages::refresh_values);
}

void store1::buy_medic_pack(int offer) {
    buy(medi_prices, medi_pack_deal, offer, keys::medic_pack_count);
}

void store1::buy_air_strike(int offer) {
    buy(air_strike_prices, air_strike_pack_deal, offer, keys::air_strike_count);
}

void store1::play_pressed() {
    // During a level this button does nothing; back_pressed() is the one that also works there.
    if (!is_store_selected || is_game_play) return;
    world().setTimeScale(1.0f);
    is_store_selected = false;
    // Sent once time runs again and the screen is off, so the receivers start from a running game.
    world().send(object(), messages::start_play);
}

void store1::back_pressed() {
    if (!is_store_selected) return;
    // Time goes back to normal speed, not to whatever scale applied before the screen stopped it.
    world().setTimeScale(1.0f);
    is_store_selected = false;
}

}  // namespace sb::store
