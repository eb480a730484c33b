// The country lookup: a GET of the geolocation endpoint (the setting "geolocation_url"), whose JSON
// answer is split at every ",", ":" and double quote; its fifth piece is the country name, stored as
// "which_country". A failed request stores the gated country; an answer with fewer than five pieces,
// or one that is not short text, stores nothing. With no endpoint set nothing is asked or stored.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/routine.hpp"

namespace sb {
class World;
}

namespace sb::promotion {

inline constexpr std::size_t kMaxCountryBytes = 64;

// The country the answer names, or "" when it names none.
std::string countryOf(std::string_view answer);

Routine lookUpCountry(World& world);

}  // namespace sb::promotion
