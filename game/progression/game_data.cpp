/*
 * Keeps the selected fighter, the selected weapon and the unlocked level count in the current
 * world's PrefStore. Getters go through readFilled, setters through write, and neither touches the
 * component's own fields, which stay in memory.
 */
#include "game/progression/game_data.hpp"

#include "engine/prefs/pref_store.hpp"

#include "game/progression/first_values.hpp"
#include "game/progression/level_pay_rules.hpp"
#include "game/progression/pref_keys.hpp"

namespace sb::progression {

namespace {

// A read can therefore write: on a fresh store the first value is stored and then returned. Each
// key passed in must have a first value listed for GameData, because the result is dereferenced
// untested.
int readFilled(std::string_view key) {
    PrefStore& store = World::current().system<PrefStore>();
    fillIfAbsent(store, key, *firstValueOf(key, FirstValueWriter::GameData));
    return store.getInt(key);
}

void write(std::string_view key, int value) {
    World::current().system<PrefStore>().setInt(key, value);
}

}  // namespace

void game_data::describe(TypeBuilder<game_data>& t) {
    t.field("ist_clip_size", &game_data::ist_clip_size)
        .field("ist_damage", &game_data::ist_damage)
        .field("zoom", &game_data::zoom)
        .field("level_no", &game_data::level_no)
        .op("set_ist_character_no", &game_data::set_ist_character_no)
        .op("set_ist_weapon_no", &game_data::set_ist_weapon_no)
        .op("set_level_no", &game_data::set_level_no);
}

int game_data::get_ist_character_no() {
    return readFilled(keys::character_sel_1);
}
void game_data::set_ist_character_no(int character_number) {
    write(keys::character_sel_1, character_number);
}
int game_data::get_ist_weapon_no() {
    return readFilled(keys::weapon_sel_1);
}
void game_data::set_ist_weapon_no(int weapon_number) {
    write(keys::weapon_sel_1, weapon_number);
}
int game_data::get_level_no() {
    return readFilled(keys::levels_unlocked);
}
// Stores the number as given, without comparing it to the stored one, so a lower number reduces
// the count.
void game_data::set_level_no(int levels_unlocked) {
    write(keys::levels_unlocked, levels_unlocked);
}

void registerProgressionTypes() {
    typeOf<game_data>();
    registerLevelPayRulesKind();
}

}  // namespace sb::progression
