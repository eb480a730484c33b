/*
 * Asks the geolocation endpoint for the player's country and stores it for countryGateApplies to
 * read. The answer passes through whyListIsRefused, countryOf and a length limit in turn, and a
 * refusal at any step leaves the stored country alone.
 */
#include "game/promotion/country_lookup.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/net/http_client.hpp"
#include "engine/platform/settings.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/promotion/catalogue_text.hpp"
#include "game/promotion/country_gate.hpp"

namespace sb::promotion {

namespace {
constexpr const char* kModule = "PROMOTION";
}

std::string countryOf(std::string_view answer) {
    // {"status":"success","country":"France"} splits into {, status, success, country, France and
    // }, so index 4 is France. The position decides, not the field name.
    const std::vector<std::string> pieces = splitPieces(answer, ",:\"");
    return pieces.size() >= 5 ? pieces[4] : std::string();
}

// The routine holds the world by reference across its wait, so the world must outlive it.
Routine lookUpCountry(World& world) {
    const std::string endpoint = world.system<Settings>().text("geolocation_url");
    if (endpoint.empty()) {
        Log::info(kModule,
                  "no geolocation endpoint is set (\"geolocation_url\"); the country is not looked up");
        co_return;
    }
    const HttpTextResult answer = co_await world.system<HttpClient>().getText(endpoint);
    PrefStore& store = world.system<PrefStore>();
    // Only a failed request overwrites the stored country with the gated one; unusable answers
    // below keep it.
    if (!answer.ok()) {
        Log::info(kModule, "the country lookup failed (" + answer.error + "); the player counts as in " +
                               kGatedCountry);
        store.setString(progression::keys::which_country, kGatedCountry);
        co_return;
    }
    // Checked before splitting, so an oversized answer is never cut into pieces.
    if (const std::string why = whyListIsRefused(answer.text); !why.empty()) {
        Log::warning(kModule, "the country lookup's answer from " + endpoint + " is refused: " + why);
        co_return;
    }
    const std::string country = countryOf(answer.text);
    if (country.empty()) {
        Log::warning(kModule, "the country lookup's answer from " + endpoint +
                                  " names no country (fewer than five pieces); the stored one is kept");
        co_return;
    }
    if (country.size() > kMaxCountryBytes) {
        Log::warning(kModule, "the country lookup's answer from " + endpoint + " names a country of " +
                                  std::to_string(country.size()) + " bytes, more than " +
                                  std::to_string(kMaxCountryBytes) + "; the stored one is kept");
        co_return;
    }
    store.setString(progression::keys::which_country, country);
}

}  // namespace sb::promotion
