// What the start-up scene leaves in a fresh store of a release build without the direct rate prompt:
// the start-up list of first values, each key once, with its first value.
#pragma once

#include <string>

#include "engine/prefs/pref_store.hpp"

namespace sb::test {

inline const PrefMap kStartupFirstValues = {
    {"level_start_count", 1},
    {"consent", -1},
    {"which_country", std::string()},
    {"fake_loading_time_factor", 6.0f},
    {"total_coins", 10},
    {"level_end_total_fps", 30.0f},
    {"sen_value", 0.5f},
    {"air_strike_count", 1},
    {"medic_pack_count", 2},
    {"yes_no_rate_us", -1},
    {"sound_value", 0.5f},
    {"music_value", 0.5f},
    {"sound_volume", 0.5f},
    {"Character_Selected", 1},
    {"grenade_count", 2},
    {"tut", 0},
    {"rate_us_pressed", 0},
};

}  // namespace sb::test
