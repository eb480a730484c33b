// The country gate: features hidden from players whom the country lookup placed in Pakistan (a failed
// lookup stores that country too, so the gate holds until a later lookup answers).
#pragma once

#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"

namespace sb::shell {

inline bool countryGateApplies(PrefStore& store) {
    return store.getString(progression::keys::which_country) == "Pakistan";
}

}  // namespace sb::shell
