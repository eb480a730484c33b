// The country gate: features hidden from players whom the country lookup placed in Pakistan (a failed
// lookup stores that country too, so the gate holds until a later lookup answers), unless the
// start-up scene's development set-up switched the gate off for the run.
#pragma once

#include "engine/core/process_state.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"

namespace sb::promotion {

// The country every failed lookup stores, and the one the gate holds back.
inline constexpr const char* kGatedCountry = "Pakistan";

// Set by the start-up scene for the whole run: true, and the gate never applies.
inline ProcessWide<bool> ignore_country;

inline bool countryGateApplies(PrefStore& store) {
    return !*ignore_country && store.getString(progression::keys::which_country) == kGatedCountry;
}

}  // namespace sb::promotion
