// The settlement of a finished level: what each kind of win pays and the progress it leaves, that a
// loss pays nothing, that every win draws its replay coins once, what is stored, and the bonuses on
// the results.
#include "game/progression/level_settlement.hpp"

#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"

#include "tests/support/run_program.hpp"

namespace sb::progression {

std::ostream& operator<<(std::ostream& out, const LevelSettlement& s) {
    return out << "{won " << s.outcome.won << ", level " << s.outcome.levelPlayed << ", firstWin "
               << s.firstWin << ", firstClear " << s.firstClear << ", levelCoins " << s.levelCoins
               << ", totalCoins " << s.totalCoins << ", rankPoints " << s.rankPoints << ", rankValue "
               << s.rankValue << ", levelsUnlocked " << s.levelsUnlocked << ", powerKillBonus "
               << s.powerKillBonus << ", instantPowerKills " << s.instantPowerKills << "}";
}

namespace {

int lowestDraw(int lowest, int /*highest*/) {
    return lowest;
}
int highestDraw(int /*lowest*/, int highest) {
    return highest;
}

LevelOutcome win(int level, float seconds = 60.0f, int kills = 10) {
    return {true, level, seconds, kills};
}

// The record a win of `outcome` on `progress` pays with `coins`, every other field as it was.
LevelSettlement paid(const LevelOutcome& outcome, const StoredProgress& progress, int coins, int rankPoints) {
    LevelSettlement s;
    s.outcome = outcome;
    s.firstWin = !progress.wonBefore;
    s.levelCoins = coins;
    s.totalCoins = progress.totalCoins + coins;
    s.rankPoints = rankPoints;
    s.rankValue = progress.rankValue + rankPoints;
    s.levelsUnlocked = progress.levelsUnlocked;
    s.instantPowerKills = progress.instantPowerKills;
    return s;
}
LevelSettlement cleared(LevelSettlement s, int powerKillBonus = 0) {
    s.firstClear = true;
    ++s.levelsUnlocked;
    s.powerKillBonus = powerKillBonus;
    s.instantPowerKills += powerKillBonus;
    return s;
}

struct SettlementCase {
    const char* what;
    LevelOutcome outcome;
    StoredProgress progress;
    CoinDraw draw;
    LevelSettlement expected;
};

TEST(LevelSettlement, EachKindOfFinishedLevelPaysWhatItsRecordSays) {
    const StoredProgress fresh{false, 10, 1, 0, 0};
    const StoredProgress fiveOpen{true, 100, 5, 40, 0};
    const StoredProgress nineOpen{true, 200, 9, 90, 1};
    const StoredProgress tenOpen{true, 200, 10, 110, 1};
    const StoredProgress twelveOpen{true, 300, 12, 150, 0};
    const SettlementCase cases[] = {
        {"first win of level 1 on a fresh store", win(1), fresh, lowestDraw,
         cleared(paid(win(1), fresh, 20, 4))},
        {"first clear of level 4",
         win(4),
         {true, 50, 4, 30, 2},
         highestDraw,
         cleared(paid(win(4), {true, 50, 4, 30, 2}, 35, 10))},
        // Fewer than one kill per 10 s of play earns the smaller pace bonus of 3, else 6.
        {"slow replay of an open level", win(1, 100.0f, 5), fiveOpen, lowestDraw,
         paid(win(1, 100.0f, 5), fiveOpen, 5 + 3, 12)},
        {"replay at exactly one kill per 10 s", win(1, 100.0f, 10), fiveOpen, highestDraw,
         paid(win(1, 100.0f, 10), fiveOpen, 9 + 6, 12)},
        {"fast replay", win(3, 30.0f, 12), fiveOpen, lowestDraw,
         paid(win(3, 30.0f, 12), fiveOpen, 5 + 6, 12)},
        {"first clear with nine levels open: the power-kill bonus", win(9), nineOpen, lowestDraw,
         cleared(paid(win(9), nineOpen, 60, 20), 3)},
        {"replay of level 9: no power kills", win(9), tenOpen, lowestDraw, paid(win(9), tenOpen, 11, 22)},
        {"a level beyond the open ones counts as the newest", win(10), nineOpen, lowestDraw,
         cleared(paid(win(10), nineOpen, 65, 20), 3)},
        {"first clear of the last level", win(12), twelveOpen, lowestDraw,
         cleared(paid(win(12), twelveOpen, 75, 26))},
        {"rank points follow the open levels, not the level played", win(2), twelveOpen, highestDraw,
         paid(win(2), twelveOpen, 15, 26)},
    };
    for (const SettlementCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settleLevel(c.outcome, c.progress, c.draw), c.expected);
    }
}

TEST(LevelSettlement, ALossPaysNothingAndLeavesTheProgressAsItWas) {
    for (const StoredProgress& progress :
         {StoredProgress{false, 10, 1, 0, 0}, StoredProgress{true, 80, 9, 60, 2}}) {
        const LevelOutcome lost{false, progress.levelsUnlocked, 45.0f, 3};
        LevelSettlement expected;
        expected.outcome = lost;
        expected.totalCoins = progress.totalCoins;
        expected.rankValue = progress.rankValue;
        expected.levelsUnlocked = progress.levelsUnlocked;
        expected.instantPowerKills = progress.instantPowerKills;
        EXPECT_EQ(settleLevel(lost, progress, highestDraw), expected);
    }
}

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
    const StoredProgress fourOpen{true, 0, 4, 0, 0};
    for (const Case& c :
         {Case{"first clear", win(4), 1}, Case{"replay", win(2), 1}, Case{"loss", {false, 4, 30.0f, 2}, 0}}) {
        SCOPED_TRACE(c.what);
        drawsMade = 0;
        settleLevel(c.outcome, fourOpen, countingDraw);
        EXPECT_EQ(drawsMade, c.draws);
    }
}

TEST(LevelSettlement, TheGameRandomDrawsFromFiveToNine) {
    bool seen[10] = {};
    for (int i = 0; i < 400; ++i) {
        const int coins = drawFromGameRandom(kReplayCoinsLowest, kReplayCoinsHighest);
        ASSERT_GE(coins, 5);
        ASSERT_LE(coins, 9);
        seen[coins] = true;
    }
    for (int coins = 5; coins <= 9; ++coins) EXPECT_TRUE(seen[coins]) << coins;
}

TEST(ResultsBonus, DoublingPaysTheLevelCoinsAgainAndSharingAHundred) {
    struct Case {
        ResultsBonus bonus;
        int levelCoins;
        int paid;
    };
    for (const Case& c : {Case{ResultsBonus::RewardedDoubling, 25, 25}, Case{ResultsBonus::Share, 20, 100},
                          Case{ResultsBonus::RewardedDoubling, 120, 120}}) {
        SCOPED_TRACE(c.levelCoins);
        EXPECT_EQ(resultsBonusCoins(c.bonus, c.levelCoins), c.paid);
    }
}

// What the settlement leaves in a store.
class SettlementStoreTest : public ::testing::Test {
  protected:
    SettlementStoreTest() {
        PrefStore::useFile(dir_.file("prefs.json"));
        world_ = std::make_unique<World>();
    }
    ~SettlementStoreTest() override {
        world_.reset();
        PrefStore::useFile({});
    }
    PrefStore& store() { return world_->system<PrefStore>(); }

    test::TempDir dir_;
    std::unique_ptr<World> world_;
};

TEST_F(SettlementStoreTest, AWinStoresTheProgressOfItsRecordAndALossStoresNothing) {
    store().setInt(keys::total_coins, 10);
    const PrefMap before = store().values();
    const LevelSettlement lost = payLevel(store(), {false, 1, 30.0f, 2}, lowestDraw);
    EXPECT_EQ(store().values(), before);
    EXPECT_EQ(lost.totalCoins, 10);

    // A fresh store: "levels_unlocked" is absent and read as 1, as game_data reads it.
    const LevelSettlement won = payLevel(store(), win(1), lowestDraw);
    EXPECT_EQ(won, cleared(paid(win(1), {false, 10, 1, 0, 0}, 20, 4)));
    EXPECT_EQ(store().getInt(keys::first_time), 1);
    EXPECT_EQ(store().getInt(keys::total_coins), won.totalCoins);
    EXPECT_EQ(store().getInt(keys::levels_unlocked), won.levelsUnlocked);
    EXPECT_EQ(store().getInt(keys::rank_value), won.rankValue);
    EXPECT_FALSE(store().hasKey(keys::Intant_Power_Kill));  // no bonus, nothing written

    // The ninth level cleared: the record's power kills are stored.
    store().setInt(keys::levels_unlocked, 9);
    store().setInt(keys::Intant_Power_Kill, 2);
    const LevelSettlement ninth = payLevel(store(), win(9), lowestDraw);
    EXPECT_EQ(readProgress(store()).instantPowerKills, 5);
    EXPECT_EQ(readProgress(store()).levelsUnlocked, 10);
    EXPECT_EQ(readProgress(store()).totalCoins, ninth.totalCoins);
    EXPECT_TRUE(readProgress(store()).wonBefore);
}

TEST_F(SettlementStoreTest, BonusesOnTheResultsArePaidIntoTheStoredBalance) {
    store().setInt(keys::total_coins, 45);
    EXPECT_EQ(payResultsBonus(store(), ResultsBonus::RewardedDoubling, 25), 50);
    EXPECT_EQ(store().getInt(keys::total_coins), 70);
    EXPECT_EQ(payResultsBonus(store(), ResultsBonus::Share, 50), 150);
    EXPECT_EQ(store().getInt(keys::total_coins), 170);
}

}  // namespace
}  // namespace sb::progression
