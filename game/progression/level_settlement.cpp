/*
 * Works out what a finished level pays and stores it. payLevel drives this: readProgress takes a
 * snapshot of the store, settleLevel turns the snapshot and the outcome into a record without
 * touching the store, and storeSettlement writes the record back. Results bonuses come later and
 * act on the balance stored by then, not on the record.
 */
#include "game/progression/level_settlement.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/random.hpp"

#include "game/progression/first_values.hpp"
#include "game/progression/pref_keys.hpp"

namespace sb::progression {

namespace {

// "levels_unlocked" is game_data's key: its first value is the one game_data fills on a first read.
PrefValue firstUnlockedCount() {
    // The key table must give GameData an entry for this key, because the optional is dereferenced
    // unchecked.
    return *firstValueOf(keys::levels_unlocked, FirstValueWriter::GameData);
}

// A stored counter after the game adds to it: held at the int range's ends rather than wrapping, so
// a balance near the top stays at the top (the file keeps 32-bit ints).
int saturated(std::int64_t sum) {
    // The clamp must come before the cast, and callers must widen before they add: 2147483600 +
    // 100 becomes 2147483647.
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int drawFromGameRandom(int lowest, int highest) {
    // Random::range leaves out its upper bound, hence the added one; highest must stay below the
    // int maximum.
    return Random::range(lowest, highest + 1);
}

StoredProgress readProgress(const PrefStore& store) {
    StoredProgress progress;
    progress.wonBefore = store.getInt(keys::first_time) != 0;
    progress.totalCoins = store.getInt(keys::total_coins);
    progress.levelsUnlocked = store.hasKey(keys::levels_unlocked) ? store.getInt(keys::levels_unlocked)
                                                                  : std::get<int>(firstUnlockedCount());
    progress.rankValue = store.getInt(keys::rank_value);
    progress.instantPowerKills = store.getInt(keys::Intant_Power_Kill);
    return progress;
}

LevelSettlement settleLevel(const LevelOutcome& outcome, const StoredProgress& progress,
                            const LevelPayRules& rules, CoinDraw draw) {
    LevelSettlement settled;
    settled.outcome = outcome;
    // Starting from the stored values lets a loss, or a win without a first clear, hand back
    // whatever it does not change.
    settled.totalCoins = progress.totalCoins;
    settled.rankValue = progress.rankValue;
    settled.levelsUnlocked = progress.levelsUnlocked;
    settled.instantPowerKills = progress.instantPowerKills;
    if (!outcome.won) return settled;

    settled.firstWin = !progress.wonBefore;

    // At 10 seconds per kill, 95 seconds and 9 kills give 9.5 > 9, so the slow bonus; 10 kills
    // would earn the fast one.
    const int paceBonus =
        outcome.secondsPlayed / rules.secondsPerKill > static_cast<float>(outcome.enemiesKilled)
            ? rules.slowPaceBonus
            : rules.fastPaceBonus;
    settled.levelCoins =
        saturated(std::int64_t{draw(rules.replayCoinsLowest, rules.replayCoinsHighest)} + paceBonus);

    // Rank points follow the highest open level, not the level played, on every win.
    settled.rankPoints = saturated(std::int64_t{rules.rankPointsPerOpenLevel} * progress.levelsUnlocked +
                                   rules.rankPointsBase);
    settled.rankValue = saturated(std::int64_t{progress.rankValue} + settled.rankPoints);

    settled.firstClear = outcome.levelPlayed >= progress.levelsUnlocked;
    if (settled.firstClear) {
        // Tests the count from before this win, not the one raised below.
        if (progress.levelsUnlocked == rules.powerKillBonusLevelsOpen)
            settled.powerKillBonus = rules.powerKillBonus;
        settled.instantPowerKills =
            saturated(std::int64_t{settled.instantPowerKills} + settled.powerKillBonus);
        // Replaces the replay coins and pace bonus rather than adding to them.
        settled.levelCoins = saturated(std::int64_t{outcome.levelPlayed} * rules.firstClearCoinsPerLevel +
                                       rules.firstClearCoinsBase);
        // Opens a single level even when a later one was won: level 5 won with 3 open leaves 4
        // open.
        settled.levelsUnlocked = saturated(std::int64_t{progress.levelsUnlocked} + 1);
    }
    settled.totalCoins = saturated(std::int64_t{settled.totalCoins} + settled.levelCoins);
    return settled;
}

void storeSettlement(PrefStore& store, const LevelSettlement& settled) {
    if (!settled.outcome.won) return;
    if (settled.firstWin) store.setInt(keys::first_time, 1);
    // The count was read as its first value when absent; reading it through game_data stores that.
    fillIfAbsent(store, keys::levels_unlocked, firstUnlockedCount());
    store.setInt(keys::rank_value, settled.rankValue);
    if (settled.powerKillBonus != 0) store.setInt(keys::Intant_Power_Kill, settled.instantPowerKills);
    if (settled.firstClear) store.setInt(keys::levels_unlocked, settled.levelsUnlocked);
    store.setInt(keys::total_coins, settled.totalCoins);
}

LevelSettlement payLevel(PrefStore& store, const LevelOutcome& outcome, const LevelPayRules& rules,
                         CoinDraw draw) {
    const LevelSettlement settled = settleLevel(outcome, readProgress(store), rules, draw);
    storeSettlement(store, settled);
    return settled;
}

int resultsBonusCoins(ResultsBonus bonus, int levelCoins, const LevelPayRules& rules) {
    switch (bonus) {
        case ResultsBonus::RewardedDoubling:
            // If the caller passes on the coins returned by an earlier bonus, order matters: 100
            // coins with a share bonus of 50 become 150, then 300 when doubled.
            return levelCoins;
        case ResultsBonus::Share:
            return rules.shareBonusCoins;
    }
    return 0;
}

int payResultsBonus(PrefStore& store, ResultsBonus bonus, int levelCoins, const LevelPayRules& rules) {
    const int paid = resultsBonusCoins(bonus, levelCoins, rules);
    // Reads the balance afresh, so changes made since the settlement are kept. Each call pays
    // again, so the caller must call once per bonus.
    store.setInt(keys::total_coins, saturated(std::int64_t{store.getInt(keys::total_coins)} + paid));
    return saturated(std::int64_t{levelCoins} + paid);
}

}  // namespace sb::progression
