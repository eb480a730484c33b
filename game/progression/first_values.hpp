// The first-value fills: each writes a list of keys, in a fixed order, only where the key is still
// absent, with the values of the key table. The start-up scene, the main menu and a level's item
// controller call them; nothing here overwrites a stored value.
#pragma once

#include "engine/prefs/pref_store.hpp"

namespace sb::progression {

struct StartupFillOptions {
    int defaultCoins = 10;             // see startupCoins
    bool canShowDirectRateUs = false;  // "yes_no_rate_us" starts at 1 instead of -1
};

// Which of the volume keys the start-up fill wrote, so the caller also sets the audio's shared
// volumes (music 0.5 with "music_value", sound 0.5 with "sound_value" and with "sound_volume").
struct StartupFillResult {
    bool musicVolumeFilled = false;
    bool soundVolumeFilled = false;
};

// The start-up scene's coins for a fresh store: 10 in a release build, 999999 in a development
// build, 20 in a development build that asks not to increase coins.
int startupCoins(bool developmentBuild, bool doNotIncreaseCoins);

StartupFillResult fillStartupDefaults(PrefStore& store, const StartupFillOptions& options);
// "Intant_Power_Kill", "Player_Medic", "first_time", "Music", "Sound"; "language_selected" is the
// main menu's own decision (it depends on the country gate) and is not written here.
void fillMainMenuDefaults(PrefStore& store);
// "Intant_Power_Kill", "Player_Medic" and "Butt_Kicks", 2 each.
void fillLevelItemDefaults(PrefStore& store);

// Writes `value` when `key` is absent; true when it wrote.
bool fillIfAbsent(PrefStore& store, std::string_view key, const PrefValue& value);

}  // namespace sb::progression
