/*
 * Holds the table of preference keys and the lookups over it. findPrefKey turns a key into its
 * table entry, and firstValueOf then picks the value that belongs to one writer. Composed keys,
 * which contain a number, share a single entry that holds only their fixed prefix, so the
 * functions that build them must keep producing that prefix followed directly by the number.
 */
#include "game/progression/pref_keys.hpp"

#include <cctype>

namespace sb::progression {

namespace {

using W = FirstValueWriter;

// Builds the entry of a key that is matched whole. Leaving out the last argument means that no
// writer fills the key.
PrefKeyInfo plain(std::string_view name, PrefType type, std::vector<FirstValue> first = {}) {
    return PrefKeyInfo{name, type, false, std::move(first)};
}

}  // namespace

std::string charactersUnlockedKey(int fighterNumber) {
    return "characters_unlocked_" + std::to_string(fighterNumber);
}

std::string weaponsUnlockedKey(int weaponNumber) {
    return "weapons_unlocked_" + std::to_string(weaponNumber);
}

// Weapon 3 with the statistic "damage" gives "weapon_3_damage", which findPrefKey matches to the
// "weapon_" entry.
std::string weaponStatisticKey(int weaponNumber, std::string_view statistic) {
    return "weapon_" + std::to_string(weaponNumber) + "_" + std::string(statistic);
}

const std::vector<PrefKeyInfo>& prefKeyTable() {
    using T = PrefType;
    using S = std::string;
    // Built once, on the first call, and constant afterwards, so pointers to its entries stay
    // valid while the program runs. A key may list several writers with different values; the one
    // that reaches an absent key first decides what is stored.
    static const std::vector<PrefKeyInfo> table = {
        // The start-up scene's 10 is the release-build value; development builds fill 999999 or 20.
        plain(keys::total_coins, T::Int, {{W::StartupScene, 10}, {W::Store, 0}, {W::Store1, 0}}),
        plain(keys::levels_unlocked, T::Int, {{W::GameData, 1}}),
        plain(keys::character_sel_1, T::Int, {{W::GameData, 1}}),
        plain(keys::Character_Selected, T::Int, {{W::StartupScene, 1}}),
        plain(keys::weapon_sel_1, T::Int, {{W::GameData, 1}}),
        // Fighter and weapon 1 are owned from the start: their lock displays fill 1, the others 0.
        PrefKeyInfo{"characters_unlocked_", T::Int, true, {{W::LockDisplay, 0}}},
        PrefKeyInfo{"weapons_unlocked_", T::Int, true, {{W::LockDisplay, 0}}},
        plain(keys::current_weapon, T::Int),
        PrefKeyInfo{"weapon_", T::Int, true, {{W::UpgradeDisplay, 1}}},
        plain(keys::Intant_Power_Kill, T::Int, {{W::MainMenu, 0}, {W::LevelItems, 2}}),
        plain(keys::Player_Medic, T::Int, {{W::MainMenu, 0}, {W::LevelItems, 2}}),
        plain(keys::Butt_Kicks, T::Int, {{W::LevelItems, 2}}),
        plain(keys::medic_pack_count, T::Int, {{W::StartupScene, 2}, {W::Store1, 1}}),
        plain(keys::air_strike_count, T::Int, {{W::StartupScene, 1}, {W::Store1, 1}}),
        plain(keys::armour_selected, T::Int, {{W::Store1, -1}}),
        plain(keys::armour_equipped, T::Int, {{W::Store1, 0}}),
        plain(keys::grenade_count, T::Int, {{W::StartupScene, 2}}),
        plain(keys::rank_value, T::Int, {{W::HeaderPanel, 0}}),
        plain(keys::current_rank, T::Int, {{W::HeaderPanel, 1}}),
        plain(keys::percentage, T::Float, {{W::HeaderPanel, 0.25f}}),
        plain(keys::first_time, T::Int, {{W::MainMenu, 0}}),
        plain(keys::next_btn_counter, T::Int, {{W::Hud, 0}}),
        plain(keys::info, T::Int, {{W::LevelStart, 0}}),
        plain(keys::tut, T::Int, {{W::StartupScene, 0}}),
        plain(keys::Music, T::String, {{W::MainMenu, S("no")}}),
        plain(keys::Sound, T::String, {{W::MainMenu, S("no")}}),
        plain(keys::music_value, T::Float, {{W::StartupScene, 0.5f}}),
        plain(keys::sound_value, T::Float, {{W::StartupScene, 0.5f}}),
        plain(keys::sound_volume, T::Float, {{W::StartupScene, 0.5f}}),
        plain(keys::sen_value, T::Float, {{W::StartupScene, 0.5f}}),
        plain(keys::level_end_total_fps, T::Float, {{W::StartupScene, 30.0f}}),
        plain(keys::fake_loading_time_factor, T::Float, {{W::StartupScene, 6.0f}}),
        // Filled by the main menu on the first start outside the country gate.
        plain(keys::language_selected, T::Int, {{W::MainMenu, 1}}),
        plain(keys::which_country, T::String, {{W::StartupScene, S()}}),
        plain(keys::dev_rel, T::Int, {{W::ReleaseCheck, 0}}),
        // The start-up scene's -1 becomes 1 when its can_show_direct_rate_us is set.
        plain(keys::yes_no_rate_us, T::Int, {{W::StartupScene, -1}}),
        plain(keys::rate_us_pressed, T::Int, {{W::StartupScene, 0}}),
        plain(keys::share_us_propmt, T::Int),
        plain(keys::level_start_count, T::Int, {{W::StartupScene, 1}, {W::LevelStartAnalytics, 1}}),
        plain(keys::consent, T::Int, {{W::StartupScene, -1}}),
        // Written by the advertising service itself: 1 accepted, 2 declined; absent until answered.
        plain(keys::UserConsent, T::Int),
    };
    return table;
}

// Plain keys are tried first and must match in full; only then are the composed prefixes tried.
const PrefKeyInfo* findPrefKey(std::string_view key) {
    const auto& table = prefKeyTable();
    for (const PrefKeyInfo& info : table)
        if (!info.composed && info.name == key) return &info;
    for (const PrefKeyInfo& info : table) {
        // The key must be longer than the prefix, which also keeps the index in the digit test
        // within the text.
        if (!info.composed || key.size() <= info.name.size() || key.substr(0, info.name.size()) != info.name)
            continue;
        // The digit keeps other keys with the same beginning out: "weapon_3_damage" matches
        // "weapon_", but "weapon_sel_2" does not. Only this one character is tested, so "weapon_3"
        // matches too. The cast is needed because isdigit is undefined for negative char values.
        if (std::isdigit(static_cast<unsigned char>(key[info.name.size()]))) return &info;
    }
    return nullptr;
}

// Nothing comes back both for an unknown key and for a known key that this writer does not fill,
// so callers can't tell the two apart. A composed key gets the value of its shared entry:
// "weapons_unlocked_1" gives 0 for LockDisplay, just as "weapons_unlocked_2" does.
std::optional<PrefValue> firstValueOf(std::string_view key, FirstValueWriter writer) {
    const PrefKeyInfo* info = findPrefKey(key);
    if (info == nullptr) return std::nullopt;
    for (const FirstValue& f : info->firstValues)
        if (f.writer == writer) return f.value;
    return std::nullopt;
}

}  // namespace sb::progression
