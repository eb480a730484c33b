/*
 * Gives absent preference keys their first values. Each fill names its keys and its writer,
 * fillFromTable looks the value up in the key table, and fillIfAbsent does the guarded write. Two
 * start-up values, the coins and the direct rating flag, come from the caller's options instead.
 * Running a fill again changes nothing while its keys remain stored.
 */
#include "game/progression/first_values.hpp"

#include <cassert>

#include "game/progression/pref_keys.hpp"

namespace sb::progression {

namespace {

// A key without a first value for this writer trips the assert; where asserts are compiled out, it
// writes nothing and returns false.
bool fillFromTable(PrefStore& store, std::string_view key, FirstValueWriter writer) {
    std::optional<PrefValue> value = firstValueOf(key, writer);
    assert(value && "every key a fill names has a first value for that writer in the key table");
    return value && fillIfAbsent(store, key, *value);
}

}  // namespace

bool fillIfAbsent(PrefStore& store, std::string_view key, const PrefValue& value) {
    if (store.hasKey(key)) return false;
    store.set(key, value);
    return true;
}

int startupCoins(bool developmentBuild, bool doNotIncreaseCoins) {
    // The release value is read from the table, so the StartupScene entry of total_coins must stay
    // and must hold an int.
    if (!developmentBuild)
        return std::get<int>(*firstValueOf(keys::total_coins, FirstValueWriter::StartupScene));
    return doNotIncreaseCoins ? 20 : 999999;
}

StartupFillResult fillStartupDefaults(PrefStore& store, const StartupFillOptions& options) {
    using W = FirstValueWriter;
    StartupFillResult result;
    fillFromTable(store, keys::level_start_count, W::StartupScene);
    fillFromTable(store, keys::consent, W::StartupScene);
    fillFromTable(store, keys::which_country, W::StartupScene);
    fillFromTable(store, keys::fake_loading_time_factor, W::StartupScene);
    // The amount depends on the kind of build, which the table can't express, so the caller passes
    // it in.
    fillIfAbsent(store, keys::total_coins, options.defaultCoins);
    fillFromTable(store, keys::level_end_total_fps, W::StartupScene);
    fillFromTable(store, keys::sen_value, W::StartupScene);
    fillFromTable(store, keys::which_country, W::StartupScene);
    fillFromTable(store, keys::air_strike_count, W::StartupScene);
    fillFromTable(store, keys::medic_pack_count, W::StartupScene);
    fillIfAbsent(store, keys::yes_no_rate_us, options.canShowDirectRateUs ? 1 : -1);
    // Two keys feed the sound flag, hence the |=: it ends up true when either sound_value or
    // sound_volume was absent.
    result.soundVolumeFilled |= fillFromTable(store, keys::sound_value, W::StartupScene);
    result.musicVolumeFilled |= fillFromTable(store, keys::music_value, W::StartupScene);
    result.soundVolumeFilled |= fillFromTable(store, keys::sound_volume, W::StartupScene);
    fillFromTable(store, keys::Character_Selected, W::StartupScene);
    fillFromTable(store, keys::grenade_count, W::StartupScene);
    fillFromTable(store, keys::tut, W::StartupScene);
    fillFromTable(store, keys::rate_us_pressed, W::StartupScene);
    return result;
}

void fillMainMenuDefaults(PrefStore& store) {
    using W = FirstValueWriter;
    fillFromTable(store, keys::Intant_Power_Kill, W::MainMenu);
    fillFromTable(store, keys::Player_Medic, W::MainMenu);
    fillFromTable(store, keys::first_time, W::MainMenu);
    fillFromTable(store, keys::Music, W::MainMenu);
    fillFromTable(store, keys::Sound, W::MainMenu);
}

// Shares two keys with the main menu fill, which gives them 0 where this one gives 2. Whichever
// fill runs first on a fresh store decides the value.
void fillLevelItemDefaults(PrefStore& store) {
    using W = FirstValueWriter;
    fillFromTable(store, keys::Intant_Power_Kill, W::LevelItems);
    fillFromTable(store, keys::Player_Medic, W::LevelItems);
    fillFromTable(store, keys::Butt_Kicks, W::LevelItems);
}

}  // namespace sb::progression
