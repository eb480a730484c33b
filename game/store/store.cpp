/*
 * Keeps an older shop's copies of the stored coin balance and armour choice. Creation fills in a
 * missing balance, and the first frame then reads the armour choice and the coins. While
 * is_game_play is set, each reading of the coins is followed by a refresh message to the
 * component's own object.
 */
#include "game/store/store.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/names/messages.hpp"
#include "game/progression/first_values.hpp"
#include "game/progression/pref_keys.hpp"

namespace sb::store {

namespace keys = progression::keys;

void store::describe(TypeBuilder<store>& t) {
    t.field("native_width", &store::native_width)
        .field("native_height", &store::native_height)
        .field("called", &store::called)
        .field("total_coins", &store::total_coins)
        .field("show_not_enough_propmt", &store::show_not_enough_propmt)
        .field("show_money_deals", &store::show_money_deals)
        .field("total_medi_pack", &store::total_medi_pack)
        .field("total_air_strike_pack", &store::total_air_strike_pack)
        .field("shield_selected", &store::shield_selected)
        .field("armour_type_euiped", &store::armour_type_euiped)
        .field("is_store_selected", &store::is_store_selected)
        .field("is_game_play", &store::is_game_play)
        .field("medi_prices", &store::medi_prices)
        .field("medi_pack_deal", &store::medi_pack_deal)
        .field("air_strike_prices", &store::air_strike_prices)
        .field("air_strike_pack_deal", &store::air_strike_pack_deal)
        .field("armour_price", &store::armour_price)
        .field("more_games_link", &store::more_games_link)
        .op("get_count_of_items", &store::get_count_of_items)
        .op("make_game_play_false", &store::make_game_play_false);
}

void store::onCreate() {
    // The shop starts unselected, whatever value the field held before.
    is_store_selected = false;
    // An existing balance is kept. firstValueOf() has to know this key for the Store writer,
    // because its result is dereferenced directly.
    progression::fillIfAbsent(
        world().system<PrefStore>(), keys::total_coins,
        *progression::firstValueOf(keys::total_coins, progression::FirstValueWriter::Store));
}

void store::onFirstFrame() {
    armour_type_euiped = world().system<PrefStore>().getInt(keys::armour_selected);
    get_count_of_items();
}

void store::get_count_of_items() {
    total_coins = world().system<PrefStore>().getInt(keys::total_coins);
    // Sent after total_coins is updated, so a receiver that reads the field finds the new balance.
    // Once make_game_play_false() has run, the coins are still read but no message goes out.
    if (is_game_play) world().send(object(), messages::refresh_values);
}

void store::set_count_ingame(int medic_kit_value, int air_strike_value) {
    // These counts stay in the fields and are not written to the store.
    total_medi_pack = medic_kit_value;
    total_air_strike_pack = air_strike_value;
}

}  // namespace sb::store
