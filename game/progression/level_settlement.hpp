// The settlement of a finished level: what a win pays (coins, rank points, the next level, the power
// kills of the ninth level, the first-win flag) worked out from the level's outcome, the stored
// progress and the pay rules (level_pay_rules.hpp), as one record, and the one place that stores it. The
// bonuses paid later on a won level's results (the rewarded doubling, the share bonus) go through here too.
// Screens display the records; none of them does this arithmetic.
#pragma once

#include "engine/prefs/pref_store.hpp"

#include "game/progression/level_pay_rules.hpp"

namespace sb::progression {

// How a level ended, as the level knows it.
struct LevelOutcome {
    bool won = false;
    int levelPlayed = 1;         // the level number played (game_data.level_no)
    float secondsPlayed = 0.0f;  // since the level scene loaded
    int enemiesKilled = 0;

    bool operator==(const LevelOutcome&) const = default;
};

// The stored progress a settlement starts from.
struct StoredProgress {
    bool wonBefore = false;     // "first_time" is set
    int totalCoins = 0;         // "total_coins"
    int levelsUnlocked = 1;     // "levels_unlocked"; an absent count reads as its first value, 1
    int rankValue = 0;          // "rank_value"
    int instantPowerKills = 0;  // "Intant_Power_Kill"
};

// What a finished level pays and the progress it leaves. A loss pays nothing and leaves the progress
// as it was.
struct LevelSettlement {
    LevelOutcome outcome;
    bool firstWin = false;      // the player's first win: "first_time" becomes 1
    bool firstClear = false;    // the newest open level (or one beyond it) was won: the next one opens
    int levelCoins = 0;         // the coins the win pays, as the results show them
    int totalCoins = 0;         // "total_coins" after
    int rankPoints = 0;         // rank points the win pays
    int rankValue = 0;          // "rank_value" after
    int levelsUnlocked = 1;     // "levels_unlocked" after
    int powerKillBonus = 0;     // instant power kills given with the first clear when nine levels were open
    int instantPowerKills = 0;  // "Intant_Power_Kill" after

    bool operator==(const LevelSettlement&) const = default;
};

// Draws a whole number from lowest to highest, both included.
using CoinDraw = int (*)(int lowest, int highest);
// The game's one random engine.
int drawFromGameRandom(int lowest, int highest);

StoredProgress readProgress(const PrefStore& store);
// Works out what the outcome pays. A win draws its replay coins exactly once, also when a first
// clear pays its own amount instead, so the game's random sequence does not depend on which win it
// was; a loss draws nothing.
LevelSettlement settleLevel(const LevelOutcome& outcome, const StoredProgress& progress,
                            const LevelPayRules& rules, CoinDraw draw = drawFromGameRandom);
// Stores a settlement made from this store's progress; a loss stores nothing. The keys are written
// in a fixed order: "first_time", "levels_unlocked" when it was still absent, "rank_value",
// "Intant_Power_Kill", "levels_unlocked", "total_coins" (each only when it changes).
void storeSettlement(PrefStore& store, const LevelSettlement& settlement);
// Settles the outcome against the store's progress and stores it.
LevelSettlement payLevel(PrefStore& store, const LevelOutcome& outcome, const LevelPayRules& rules,
                         CoinDraw draw = drawFromGameRandom);

// A bonus on a won level's results, paid into the stored balance and added to the level's coins.
enum class ResultsBonus {
    RewardedDoubling,  // the level's coins (as shown, earlier bonuses included) paid a second time
    Share,             // the rules' share bonus
};
// The coins the bonus pays on `levelCoins`.
int resultsBonusCoins(ResultsBonus bonus, int levelCoins, const LevelPayRules& rules);
// Pays the bonus into "total_coins"; answers the level's coins with it.
int payResultsBonus(PrefStore& store, ResultsBonus bonus, int levelCoins, const LevelPayRules& rules);

}  // namespace sb::progression
