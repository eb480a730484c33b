/*
 * Shows one stored count, chosen by value, as a number in a text element. Creation, activation,
 * the first frame and the show operation all lead to show(), which reads the store again before it
 * writes the text. The four count fields are therefore only copies, and changing one has no effect
 * on what is shown.
 */
#include "game/store/show_values.hpp"

#include <string>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/text.hpp"

#include "game/progression/pref_keys.hpp"

namespace sb::store {

namespace keys = progression::keys;

void show_values::describe(TypeBuilder<show_values>& t) {
    t.field("value", &show_values::value)
        .field("coins_count", &show_values::coins_count)
        .field("medic", &show_values::medic)
        .field("power", &show_values::power)
        .field("buttkick", &show_values::buttkick)
        .field("text", &show_values::text)
        .op("show", &show_values::show);
}

void show_values::readAll() {
    const PrefStore& store = world().system<PrefStore>();
    coins_count = store.getInt(keys::total_coins);
    medic = store.getInt(keys::Player_Medic);
    power = store.getInt(keys::Intant_Power_Kill);
    buttkick = store.getInt(keys::Butt_Kicks);
}

void show_values::onCreate() {
    readAll();
    show();
}

void show_values::onActivate() {
    // The stored counts may have changed while this display was inactive.
    show();
}

void show_values::onFirstFrame() {
    show();
}

void show_values::show() {
    readAll();
    int shown = 0;
    switch (value) {
        case value_type::coins:
            shown = coins_count;
            break;
        case value_type::medic:
            shown = medic;
            break;
        case value_type::power:
            shown = power;
            break;
        case value_type::buttkick:
            shown = buttkick;
            break;
        default:
            // A number outside the enum leaves the text as it was instead of showing 0.
            return;
    }
    if (text) text->setText(std::to_string(shown));
}

}  // namespace sb::store
