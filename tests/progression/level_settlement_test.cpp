// The settlement of a finished level by the game's pay rules (content/settings/LevelPay.pay.json):
// what each kind of win pays and the progress it leaves, that a loss pays nothing, that every win
// draws its replay coins once, what is stored, and the bonuses on the results.
#include "game/progression/level_settlement.hpp"

#include <climits>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"

#include "tests/progression/stored_progress_fixture.hpp"

namespace sb::progression {

namespace {

// Settles finished levels by the real content record and compares whole results with figures
// worked out by hand. settleLevel takes an outcome, the stored progress, the rules and a draw
// function; the fixed draws here replace chance by either end of the range. The later tests go
// through payLevel and payResultsBonus to see which of those figures reach the PrefStore. Sums
// that would pass INT_MAX are expected to stop there.
int lowestDraw(int lowest, int /*highest*/) {
    return lowest;
}
int highestDraw(int /*lowest*/, int highest) {
    return highest;
}

// The rules the game pays by.
const LevelPayRules& gameRules() {
    // Loaded once and shared by the tests. The types are registered before the load, and the rules
    // are returned by value, so they outlive the local Resources.
    static const LevelPayRules rules = [] {
        registerProgressionTypes();
        Resources content(STREETBRAWL_CONTENT_DIR);
        return LevelPayRules::of(content);
    }();
    return rules;
}

// By default 10 kills in 60 s, one per 6 s, which earns the larger pace bonus of 6 when the win is
// a replay.
LevelOutcome win(int level, float seconds = 60.0f, int kills = 10) {
    return {true, level, seconds, kills};
}

// The figures of a record, without the outcome it settled.
struct Figures {
    bool firstWin;
    bool firstClear;
    int levelCoins;
    int totalCoins;
    int rankPoints;
    int rankValue;
    int levelsUnlocked;
    int powerKillBonus;
    int instantPowerKills;
    // Compares field by field, so one EXPECT_EQ covers the whole result.
    bool operator==(const Figures&) const = default;
};
// GoogleTest prints both sides of a failed comparison with this; without it the figures would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << "{firstWin " << f.firstWin << ", firstClear " << f.firstClear << ", levelCoins "
               << f.levelCoins << ", totalCoins " << f.totalCoins << ", rankPoints " << f.rankPoints
               << ", rankValue " << f.rankValue << ", levelsUnlocked " << f.levelsUnlocked
               << ", powerKillBonus " << f.powerKillBonus << ", instantPowerKills " << f.instantPowerKills
               << "}";
}
// The list is positional: its order has to follow the declaration of Figures, since swapping two
// ints would still compile.
Figures figuresOf(const LevelSettlement& s) {
    return {s.firstWin,  s.firstClear,     s.levelCoins,     s.totalCoins,       s.rankPoints,
            s.rankValue, s.levelsUnlocked, s.powerKillBonus, s.instantPowerKills};
}

struct SettlementCase {
    const char* what;
    LevelOutcome outcome;
    StoredProgress progress;  // won before, coins, open levels, rank points, power kills
    CoinDraw draw;
    Figures expected;
};

// A first clear pays 5 coins per level plus 15, so level 4 gives 4 * 5 + 15 = 35 whatever the
// draw. A replay pays the draw plus the pace bonus. Rank points are twice the levels open before
// the win plus 2: with 5 open, 12. With nine open, winning level 10 pays level 10's 65 coins but
// opens only one more level, and its rank points come from the nine: 20.
TEST(LevelSettlement, EachKindOfFinishedLevelPaysWhatItsRecordSays) {
    // Fewer than one kill per 10 s of play earns the smaller pace bonus of 3, else 6.
    const SettlementCase cases[] = {
        {"first win of level 1 on a fresh store",
         win(1),
         {false, 10, 1, 0, 0},
         lowestDraw,
         {true, true, 20, 30, 4, 4, 2, 0, 0}},
        {"first clear of level 4",
         win(4),
         {true, 50, 4, 30, 2},
         highestDraw,
         {false, true, 35, 85, 10, 40, 5, 0, 2}},
        {"slow replay of an open level",
         win(1, 100.0f, 5),
         {true, 100, 5, 40, 0},
         lowestDraw,
         {false, false, 5 + 3, 108, 12, 52, 5, 0, 0}},
        {"replay at exactly one kill per 10 s",
         win(1, 100.0f, 10),
         {true, 100, 5, 40, 0},
         highestDraw,
         {false, false, 9 + 6, 115, 12, 52, 5, 0, 0}},
        {"fast replay",
         win(3, 30.0f, 12),
         {true, 100, 5, 40, 0},
         lowestDraw,
         {false, false, 5 + 6, 111, 12, 52, 5, 0, 0}},
        {"first clear with nine levels open: the power-kill bonus",
         win(9),
         {true, 200, 9, 90, 1},
         lowestDraw,
         {false, true, 60, 260, 20, 110, 10, 3, 4}},
        {"replay of level 9: no power kills",
         win(9),
         {true, 200, 10, 110, 1},
         lowestDraw,
         {false, false, 11, 211, 22, 132, 10, 0, 1}},
        {"a level beyond the open ones counts as the newest",
         win(10),
         {true, 200, 9, 90, 1},
         lowestDraw,
         {false, true, 65, 265, 20, 110, 10, 3, 4}},
        {"first clear of the last level",
         win(12),
         {true, 300, 12, 150, 0},
         lowestDraw,
         {false, true, 75, 375, 26, 176, 13, 0, 0}},
        {"a balance and rank near the int's top stay at the top",
         win(1),
         {true, INT_MAX - 7, 5, INT_MAX - 3, 0},
         lowestDraw,
         {false, false, 5 + 6, INT_MAX, 12, INT_MAX, 5, 0, 0}},
        {"open levels and power kills at the top: the counts stay there",
         win(INT_MAX),
         {true, 0, INT_MAX, 0, INT_MAX},
         lowestDraw,
         {false, true, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX}},
        {"rank points follow the open levels, not the level played",
         win(2),
         {true, 300, 12, 150, 0},
         highestDraw,
         {false, false, 15, 315, 26, 176, 12, 0, 0}},
    };
    // In the case near the top, INT_MAX - 7 plus 11 coins would overflow an int, so the balance is
    // expected to stop at INT_MAX, and the rank value likewise.
    for (const SettlementCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelSettlement settled = settleLevel(c.outcome, c.progress, gameRules(), c.draw);
        EXPECT_EQ(figuresOf(settled), c.expected);
        // The record carries the outcome it settled, unchanged.
        EXPECT_EQ(settled.outcome, c.outcome);
    }
}

TEST(LevelSettlement, ALossPaysNothingAndLeavesTheProgressAsItWas) {
    struct Case {
        StoredProgress progress;
        Figures expected;
    };
    for (const Case& c : {Case{{false, 10, 1, 0, 0}, {false, false, 0, 10, 0, 0, 1, 0, 0}},
                          Case{{true, 80, 9, 60, 2}, {false, false, 0, 80, 0, 60, 9, 0, 2}}}) {
        SCOPED_TRACE(c.progress.levelsUnlocked);
        // The level played is the newest open one, which would be a first clear if won, so only
        // the lost flag keeps the pay at 0.
        const LevelOutcome lost{false, c.progress.levelsUnlocked, 45.0f, 3};
        EXPECT_EQ(figuresOf(settleLevel(lost, c.progress, gameRules(), highestDraw)), c.expected);
    }
}

// countingDraw is a plain function with no state of its own, so its count is kept out here and
// each case sets it back to 0.
int drawsMade = 0;
int countingDraw(int lowest, int /*highest*/) {
    ++drawsMade;
    return lowest;
}

// The game's one random sequence goes on the same way whichever win it was.
TEST(LevelSettlement, EveryWinDrawsItsReplayCoinsOnceAndALossNever) {
    struct Case {
        const char* what;
        LevelOutcome outcome;
        int draws;
    };
    // Four levels open make level 4 a first clear and level 2 a replay.
    const StoredProgress fourOpen{true, 0, 4, 0, 0};
    for (const Case& c :
         {Case{"first clear", win(4), 1}, Case{"replay", win(2), 1}, Case{"loss", {false, 4, 30.0f, 2}, 0}}) {
        SCOPED_TRACE(c.what);
        drawsMade = 0;
        // The result is dropped on purpose, as only the number of draws counts. A first clear
        // draws too, though its coins do not depend on the draw; skipping it there would shift the
        // random numbers that follow.
        settleLevel(c.outcome, fourOpen, gameRules(), countingDraw);
        EXPECT_EQ(drawsMade, c.draws);
    }
}

TEST(LevelSettlement, TheGameRandomDrawsFromFiveToNine) {
    // Indexed by the coins themselves, so ten entries are needed to reach index 9.
    bool seen[10] = {};
    for (int i = 0; i < 400; ++i) {
        // Both ends of the range can be drawn: 5 and 9 must each turn up. The ASSERTs that follow
        // leave the test before a value out of range could index past the array.
        const int coins = drawFromGameRandom(gameRules().replayCoinsLowest, gameRules().replayCoinsHighest);
        ASSERT_GE(coins, 5);
        ASSERT_LE(coins, 9);
        seen[coins] = true;
    }
    // If the draws are even, the chance that one of the five values is missing after 400 of them
    // is about 5 * 0.8^400, which is next to nothing.
    for (int coins = 5; coins <= 9; ++coins) EXPECT_TRUE(seen[coins]) << coins;
}

// Doubling pays a sum equal to the level coins, 25 for 25, while sharing pays 100 even for a level
// that gave 20.
TEST(ResultsBonus, DoublingPaysTheLevelCoinsAgainAndSharingAHundred) {
    struct Case {
        ResultsBonus bonus;
        int levelCoins;
        int paid;
    };
    for (const Case& c : {Case{ResultsBonus::RewardedDoubling, 25, 25}, Case{ResultsBonus::Share, 20, 100},
                          Case{ResultsBonus::RewardedDoubling, 120, 120}}) {
        SCOPED_TRACE(c.levelCoins);
        EXPECT_EQ(resultsBonusCoins(c.bonus, c.levelCoins, gameRules()), c.paid);
    }
}

// What the settlement leaves in a store.
using SettlementStoreTest = StoredProgressTest;

TEST_F(SettlementStoreTest, AWinStoresTheProgressOfItsRecordAndALossStoresNothing) {
    store().setInt(keys::total_coins, 10);
    // A copy taken before the loss, so that a changed, added or removed key would show in the
    // comparison.
    const PrefMap before = store().values();
    const LevelSettlement lost = payLevel(store(), {false, 1, 30.0f, 2}, gameRules(), lowestDraw);
    EXPECT_EQ(store().values(), before);
    EXPECT_EQ(lost.totalCoins, 10);

    // A fresh store: "levels_unlocked" is absent and read as 1, as game_data reads it.
    const LevelSettlement won = payLevel(store(), win(1), gameRules(), lowestDraw);
    // 10 coins were stored and the first clear of level 1 pays 1 * 5 + 15 = 20, hence 30. The rank
    // value starts from nothing and takes the 4 points.
    EXPECT_EQ(figuresOf(won), (Figures{true, true, 20, 30, 4, 4, 2, 0, 0}));
    EXPECT_EQ(store().getInt(keys::first_time), 1);
    EXPECT_EQ(store().getInt(keys::total_coins), won.totalCoins);
    EXPECT_EQ(store().getInt(keys::levels_unlocked), won.levelsUnlocked);
    EXPECT_EQ(store().getInt(keys::rank_value), won.rankValue);
    EXPECT_FALSE(store().hasKey(keys::Intant_Power_Kill));  // no bonus, nothing written

    // The ninth level cleared: the record's power kills are stored.
    store().setInt(keys::levels_unlocked, 9);
    store().setInt(keys::Intant_Power_Kill, 2);
    const LevelSettlement ninth = payLevel(store(), win(9), gameRules(), lowestDraw);
    // The 2 stored power kills plus the bonus of 3 for a first clear with nine levels open.
    EXPECT_EQ(readProgress(store()).instantPowerKills, 5);
    EXPECT_EQ(readProgress(store()).levelsUnlocked, 10);
    EXPECT_EQ(readProgress(store()).totalCoins, ninth.totalCoins);
    // Still true from the first win above, which set "first_time" to 1.
    EXPECT_TRUE(readProgress(store()).wonBefore);
}

TEST_F(SettlementStoreTest, BonusesOnTheResultsArePaidIntoTheStoredBalance) {
    store().setInt(keys::total_coins, 45);
    // The return value is the level's coins with the bonus added, 25 + 25 = 50, not the balance.
    // The balance grows by the bonus alone: 45 + 25 = 70.
    EXPECT_EQ(payResultsBonus(store(), ResultsBonus::RewardedDoubling, 25, gameRules()), 50);
    EXPECT_EQ(store().getInt(keys::total_coins), 70);
    // The 50 from the doubling goes in as the level's coins, so the two bonuses add up: 50 + 100 =
    // 150 for the level, 70 + 100 = 170 in the store.
    EXPECT_EQ(payResultsBonus(store(), ResultsBonus::Share, 50, gameRules()), 150);
    EXPECT_EQ(store().getInt(keys::total_coins), 170);

    store().setInt(keys::total_coins, INT_MAX - 10);
    // Both sums would overflow here, the doubled level coins and the balance, and each stops at
    // INT_MAX.
    EXPECT_EQ(payResultsBonus(store(), ResultsBonus::RewardedDoubling, INT_MAX - 5, gameRules()), INT_MAX);
    EXPECT_EQ(store().getInt(keys::total_coins), INT_MAX);
}

}  // namespace
}  // namespace sb::progression
