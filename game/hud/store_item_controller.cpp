/*
 * Keeps the level's item counts in step between the preference store, the in-memory copies and the
 * HUD. Counts are read from the store in one place, and spending lowers the copy, writes it back
 * and then pushes all three to the HUD. Because the copy overwrites the stored value,
 * calculate_variable_values must run after anything else changes the store: with 5 stored but a
 * stale copy of 2, the next spend would write 1.
 */
#include "game/hud/store_item_controller.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/fighters/health_system.hpp"
#include "game/hud/ingame_gui.hpp"
#include "game/names/tags.hpp"
#include "game/progression/first_values.hpp"
#include "game/progression/pref_keys.hpp"

namespace sb::hud {

namespace keys = progression::keys;

void store_item_controller::describe(TypeBuilder<store_item_controller>& t) {
    t.field("player", &store_item_controller::player)
        .field("gui_script", &store_item_controller::gui_script)
        .field("power_count", &store_item_controller::power_count)
        .field("medic_pack_count", &store_item_controller::medic_pack_count)
        .field("butt_Kicks", &store_item_controller::butt_Kicks)
        .op("calculate_variable_values", &store_item_controller::calculate_variable_values)
        .op("set_gui_values", &store_item_controller::set_gui_values)
        .op("consume_power_strike", &store_item_controller::consume_power_strike)
        .op("use_medic_kit", &store_item_controller::use_medic_kit)
        .op("use_Butt_Kick", &store_item_controller::use_Butt_Kick);
}

void store_item_controller::onCreate() {
    progression::fillLevelItemDefaults(world().system<PrefStore>());
}

void store_item_controller::onFirstFrame() {
    // The HUD is not known yet, so this only reads the counts.
    calculate_variable_values();
    // When no object has the tag, gui_script keeps its earlier value; while that is unset, pushes
    // do nothing and the counts still work.
    if (SceneObject* hud = world().findWithTag(tags::ingamegui)) gui_script = hud->getComponent<IngameGui>();
    set_gui_values();
    // The result is dropped: the call only fills player early if the fighter already exists.
    fighter();
}

void store_item_controller::calculate_variable_values() {
    const PrefStore& store = world().system<PrefStore>();
    power_count = store.getInt(keys::Intant_Power_Kill);
    medic_pack_count = store.getInt(keys::Player_Medic);
    butt_Kicks = store.getInt(keys::Butt_Kicks);
    if (gui_script) set_gui_values();
}

void store_item_controller::set_gui_values() {
    if (gui_script) gui_script->set_items_gui_values(power_count, medic_pack_count, butt_Kicks);
}

// Unlike spend(), this does not ask for a living fighter. At zero nothing is written, so the count
// cannot go negative here.
void store_item_controller::consume_power_strike() {
    if (power_count > 0) {
        --power_count;
        world().system<PrefStore>().setInt(keys::Intant_Power_Kill, power_count);
    }
    set_gui_values();
}

bool store_item_controller::use_medic_kit() {
    return spend(medic_pack_count, keys::Player_Medic);
}

bool store_item_controller::use_Butt_Kick() {
    return spend(butt_Kicks, keys::Butt_Kicks);
}

SceneObject* store_item_controller::fighter() {
    if (!player)
        if (SceneObject* found = world().findWithTag(tags::Player)) player = found;
    return player.get();
}

// A fighter object without a HealthSystem gives null too, so no kit or butt kick can be spent for
// it.
fighters::HealthSystem* store_item_controller::livingFighter() {
    SceneObject* found = fighter();
    auto* health = found ? found->getComponent<fighters::HealthSystem>() : nullptr;
    return health && health->isAlive() ? health : nullptr;
}

// count must be the member that belongs to key, as it is changed in place: 3 kits become 2 in
// memory, in the store and on the HUD. On false nothing has changed. The item's effect is not
// applied here.
bool store_item_controller::spend(int& count, std::string_view key) {
    if (count <= 0 || !livingFighter()) return false;
    --count;
    world().system<PrefStore>().setInt(key, count);
    set_gui_values();
    return true;
}

}  // namespace sb::hud
