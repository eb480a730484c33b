// Every preference key the game reads or writes, in one table: name, type and the first value each
// writer stores when the key is still absent. Game code names keys through the constants below, and
// composed keys through the functions, never through string literals of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/pref_value.hpp"

namespace sb::progression {

// The component or scene that fills a key's first value.
enum class FirstValueWriter {
    StartupScene,    // preloadingscene, on its first frame
    MainMenu,        // main_menu_1, on its first frame
    LevelItems,      // store_item_controller of a level, on creation
    GameData,        // game_data, on the first read of the key
    HeaderPanel,     // header_panel (rank display)
    Store,           // store
    Store1,          // store1, the immediate-mode store
    LockDisplay,     // the lock display of a fighter or weapon, at its creation
    UpgradeDisplay,  // a weapon upgrade display, at its creation
    LevelStart,      // the level starter
    ReleaseCheck,    // read_date
    LevelStartAnalytics,
    Hud,  // the HUD, at the first frame of a level
};

struct FirstValue {
    FirstValueWriter writer;
    PrefValue value;
};

struct PrefKeyInfo {
    std::string_view name;  // for composed keys, the fixed text the numbers are joined to
    PrefType type;
    bool composed = false;
    std::vector<FirstValue> firstValues;  // empty: no writer fills it, readers get the type's default
};

namespace keys {
inline constexpr std::string_view total_coins = "total_coins";
inline constexpr std::string_view levels_unlocked = "levels_unlocked";
inline constexpr std::string_view character_sel_1 = "character_sel_1";
inline constexpr std::string_view Character_Selected = "Character_Selected";
inline constexpr std::string_view weapon_sel_1 = "weapon_sel_1";
inline constexpr std::string_view current_weapon = "current_weapon";
inline constexpr std::string_view Intant_Power_Kill = "Intant_Power_Kill";
inline constexpr std::string_view Player_Medic = "Player_Medic";
inline constexpr std::string_view Butt_Kicks = "Butt_Kicks";
inline constexpr std::string_view medic_pack_count = "medic_pack_count";
inline constexpr std::string_view air_strike_count = "air_strike_count";
inline constexpr std::string_view armour_selected = "armour_selected";
inline constexpr std::string_view armour_equipped = "armour_equipped";
inline constexpr std::string_view grenade_count = "grenade_count";
inline constexpr std::string_view rank_value = "rank_value";
inline constexpr std::string_view current_rank = "current_rank";
inline constexpr std::string_view percentage = "percentage";
inline constexpr std::string_view first_time = "first_time";
inline constexpr std::string_view next_btn_counter = "next_btn_counter";
inline constexpr std::string_view info = "info";
inline constexpr std::string_view tut = "tut";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view music_value = "music_value";
inline constexpr std::string_view sound_value = "sound_value";
inline constexpr std::string_view sound_volume = "sound_volume";
inline constexpr std::string_view sen_value = "sen_value";
inline constexpr std::string_view level_end_total_fps = "level_end_total_fps";
inline constexpr std::string_view fake_loading_time_factor = "fake_loading_time_factor";
inline constexpr std::string_view language_selected = "language_selected";
inline constexpr std::string_view which_country = "which_country";
inline constexpr std::string_view dev_rel = "dev_rel";
inline constexpr std::string_view yes_no_rate_us = "yes_no_rate_us";
inline constexpr std::string_view rate_us_pressed = "rate_us_pressed";
inline constexpr std::string_view share_us_propmt = "share_us_propmt";
inline constexpr std::string_view level_start_count = "level_start_count";
inline constexpr std::string_view consent = "consent";
inline constexpr std::string_view UserConsent = "UserConsent";
}  // namespace keys

// "characters_unlocked_" + n, "weapons_unlocked_" + n, "weapon_" + n + "_" + statistic.
std::string charactersUnlockedKey(int fighterNumber);
std::string weaponsUnlockedKey(int weaponNumber);
std::string weaponStatisticKey(int weaponNumber, std::string_view statistic);

// The whole table, in the order of the game's documentation.
const std::vector<PrefKeyInfo>& prefKeyTable();
// The entry of a plain or composed key ("weapons_unlocked_3" finds "weapons_unlocked_"); null if unknown.
const PrefKeyInfo* findPrefKey(std::string_view key);
// The first value that `writer` stores under a plain key; nothing when that writer fills none.
std::optional<PrefValue> firstValueOf(std::string_view key, FirstValueWriter writer);

}  // namespace sb::progression
