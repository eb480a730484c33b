#include "game/progression/level_settlement.hpp"

#include "engine/core/random.hpp"

#include "game/progression/first_values.hpp"
#include "game/progression/pref_keys.hpp"

namespace sb::progression {

namespace {

// "levels_unlocked" is game_data's key: its first value is the one game_data fills on a first read.
PrefValue firstUnlockedCount() {
    return *firstValueOf(keys::levels_unlocked, FirstValueWriter::GameData);
}

}  // namespace

int drawFromGameRandom(int lowest, int highest) {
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

LevelSettlement settleLevel(const LevelOutcome& outcome, const StoredProgress& progress, CoinDraw draw) {
    LevelSettlement settled;
    settled.outcome = outcome;
    settled.totalCoins = progress.totalCoins;
    settled.rankValue = progress.rankValue;
    settled.levelsUnlocked = progress.levelsUnlocked;
    settled.instantPowerKills = progress.instantPowerKills;
    if (!outcome.won) return settled;

    settled.firstWin = !progress.wonBefore;

    // Fewer than one kill per kSecondsPerKill seconds of play earns the smaller pace bonus.
    const int paceBonus = outcome.secondsPlayed / kSecondsPerKill > static_cast<float>(outcome.enemiesKilled)
                              ? kSlowPaceBonus
                              : kFastPaceBonus;
    settled.levelCoins = draw(kReplayCoinsLowest, kReplayCoinsHighest) + paceBonus;

    // Rank points follow the highest open level, not the level played, on every win.
    settled.rankPoints = 2 * progress.levelsUnlocked + 2;
    settled.rankValue = progress.rankValue + settled.rankPoints;

    settled.firstClear = outcome.levelPlayed >= progress.levelsUnlocked;
    if (settled.firstClear) {
        if (progress.levelsUnlocked == kPowerKillBonusLevelsOpen) settled.powerKillBonus = kPowerKillBonus;
        settled.instantPowerKills += settled.powerKillBonus;
        settled.levelCoins = outcome.levelPlayed * kFirstClearCoinsPerLevel + kFirstClearCoinsBase;
        settled.levelsUnlocked = progress.levelsUnlocked + 1;
    }
    settled.totalCoins += settled.levelCoins;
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

LevelSettlement payLevel(PrefStore& store, const LevelOutcome& outcome, CoinDraw draw) {
    const LevelSettlement settled = settleLevel(outcome, readProgress(store), draw);
    storeSettlement(store, settled);
    return settled;
}

int resultsBonusCoins(ResultsBonus bonus, int levelCoins) {
    switch (bonus) {
        case ResultsBonus::RewardedDoubling:
            return levelCoins;
        case ResultsBonus::Share:
            return kShareBonusCoins;
    }
    return 0;
}

int payResultsBonus(PrefStore& store, ResultsBonus bonus, int levelCoins) {
    const int paid = resultsBonusCoins(bonus, levelCoins);
    store.setInt(keys::total_coins, store.getInt(keys::total_coins) + paid);
    return levelCoins + paid;
}

}  // namespace sb::progression
