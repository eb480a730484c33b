/*
 * Decides whether the release gate is open and keeps the answer twice: in dev_release for this
 * run, and in the stored dev_rel, which lets later runs skip the date. Check_For_Release looks at
 * the store and fetches today's date, then compare_to_release applies the date and the country
 * gate.
 */
#include "game/promotion/read_date.hpp"

#include <tuple>

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/promotion/country_gate.hpp"

namespace sb::promotion {

void read_date::describe(TypeBuilder<read_date>& t) {
    t.field("date", &read_date::date)
        .field("month", &read_date::month)
        .field("year", &read_date::year)
        .field("expected_date", &read_date::expected_date)
        .field("expected_month", &read_date::expected_month)
        .field("expected_year", &read_date::expected_year)
        .op("Check_For_Release", &read_date::Check_For_Release)
        .op("compare_to_release", &read_date::compare_to_release);
}

void read_date::Check_For_Release() {
    PrefStore& store = world().system<PrefStore>();
    if (!store.hasKey(progression::keys::dev_rel)) store.setInt(progression::keys::dev_rel, 0);
    if (store.getInt(progression::keys::dev_rel) != 0) {
        *dev_release = true;
        return;
    }
    const UtcDate today = world().system<Platform>().utcDate();
    date = today.day;
    month = today.month;
    year = today.year;
    compare_to_release();
}

void read_date::compare_to_release() {
    // Tuples compare year first, then month, then day. Against 28 May 2016, 1 June 2016 passes
    // although 1 is less than 28; 27 May is too early, and the day itself passes.
    if (std::tie(year, month, date) < std::tie(expected_year, expected_month, expected_date)) {
        *dev_release = false;
        return;
    }
    PrefStore& store = world().system<PrefStore>();
    // Nothing is stored here, so a player inside the country gate is judged again in the next run.
    if (countryGateApplies(store)) return;
    *dev_release = true;
    store.setInt(progression::keys::dev_rel, 1);
}

// The country gate is tested again because dev_release may come from a dev_rel stored in an
// earlier run, a path that does not look at the country.
bool gatesAreOpen(World& world) {
    return *read_date::dev_release && !countryGateApplies(world.system<PrefStore>());
}

}  // namespace sb::promotion
