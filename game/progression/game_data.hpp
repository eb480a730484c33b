// game_data: the record of the current choices that survives scene loads (the level chosen for the
// next play, the selected weapon's upgrade levels) and the getters and setters of the selected
// fighter, the selected weapon and the count of unlocked levels in the preference store.
#pragma once

#include "engine/core/type_builder.hpp"

#include "game/progression/singleton.hpp"

namespace sb::progression {

class game_data : public Singleton<game_data> {
    REFLECT_TYPE(game_data, Component)
  public:
    int ist_clip_size = 1;
    int ist_damage = 1;
    int zoom = 1;
    // The level chosen for the next play; not stored, so it starts at 1 on every launch.
    int level_no = 1;

    static void describe(TypeBuilder<game_data>& t);

    static game_data* Instance() { return mInstance(); }
    static void setInstance(Component* component) { setMInstance(component); }

    // "character_sel_1", filled with 1 on first read.
    int get_ist_character_no();
    void set_ist_character_no(int character_number);
    // "weapon_sel_1", filled with 1 on first read.
    int get_ist_weapon_no();
    void set_ist_weapon_no(int weapon_number);
    // Despite the name: "levels_unlocked" (filled with 1 on first read), not the field level_no.
    int get_level_no();
    void set_level_no(int levels_unlocked);
};

void registerProgressionTypes();

}  // namespace sb::progression
