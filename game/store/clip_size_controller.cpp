/*
 * Shows a weapon's stored clip-size level as lit marks and refreshes the next upgrade's price.
 * Creation makes sure the level has a stored value; activation and the activate_blips operation
 * then read it and redraw. The level is not cached, so a change made elsewhere shows at the next
 * redraw.
 */
#include "game/store/clip_size_controller.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/text.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/store/upgrade_price.hpp"

namespace sb::store {

namespace {
constexpr std::string_view kClipSize = "clipsize";
}

void clip_size_controller::describe(TypeBuilder<clip_size_controller>& t) {
    t.field("weapon_number", &clip_size_controller::weapon_number)
        .field("initial_value", &clip_size_controller::initial_value)
        .field("final_value", &clip_size_controller::final_value)
        .field("upgrade_price_text", &clip_size_controller::upgrade_price_text)
        .field("upgrade_btn", &clip_size_controller::upgrade_btn)
        .field("blips", &clip_size_controller::blips)
        .field("upgrade_prices", &clip_size_controller::upgrade_prices)
        .field("weapon_name", &clip_size_controller::weapon_name)
        .op("activate_blips", &clip_size_controller::activate_blips);
}

std::string clip_size_controller::key() const {
    return progression::weaponStatisticKey(weapon_number, kClipSize);
}

void clip_size_controller::onCreate() {
    weapon_name = std::to_string(weapon_number);
    PrefStore& store = world().system<PrefStore>();
    // Written only when the key is absent, so a level already bought is not reset.
    if (!store.hasKey(key())) store.setInt(key(), initial_value);
}

void clip_size_controller::onActivate() {
    activate_blips();
}

void clip_size_controller::activate_blips() {
    const int level = world().system<PrefStore>().getInt(key());
    // Index 0 is left untouched. With four entries and level 2, marks 1 and 2 are switched on and
    // mark 3 off.
    for (size_t i = 1; i < blips.size(); ++i)
        if (blips[i]) blips[i]->setActive(static_cast<int>(i) <= level);
    showNextUpgrade(level, final_value, upgrade_prices, upgrade_btn, upgrade_price_text, object());
}

}  // namespace sb::store
