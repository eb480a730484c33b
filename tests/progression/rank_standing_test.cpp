// The rank check: a rank is gained at its threshold, one at a time, the bar shows the way to the
// next one, and the store keeps the rank only when it changed.
#include "game/progression/rank_standing.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"

#include "tests/progression/stored_progress_fixture.hpp"

namespace sb::progression {
namespace {

struct RankCase {
    int storedRank;
    int rankValue;
    int levelPlayed;
    RankStanding expected;
};

TEST(RankStanding, ARankIsGainedAtItsThresholdOneAtATimeAndTheBarShowsTheWayToTheNext) {
    EXPECT_FLOAT_EQ(rankThreshold(0), 4.0f);
    EXPECT_FLOAT_EQ(rankThreshold(1), 8.0f);
    EXPECT_FLOAT_EQ(rankThreshold(2), 16.0f);
    EXPECT_FLOAT_EQ(rankThreshold(3), 32.0f);
    const RankCase cases[] = {
        {1, 7, 2, {1, false, 0.75f}},  // just below the threshold of 8
        {1, 8, 2, {2, true, 0.0f}},    // at it: rank 2, whose half-way mark is 8
        {2, 15, 2, {2, false, 0.875f}},
        {2, 16, 3, {3, true, 0.0f}},
        {3, 100, 5, {4, true, 2.125f}},  // far past two thresholds: still one rank
        {0, 0, 2, {0, false, 1.0f}},
        {0, 4, 1, {1, true, 0.5f}},  // the first win of level 1 shows half a bar
        {1, 4, 1, {1, false, 0.5f}},
        {1, 4, 2, {1, false, 0.0f}},  // the same points after another level: the formula's 0
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rank " << c.storedRank << " value " << c.rankValue << " level " << c.levelPlayed);
        const RankStanding standing = checkRank(c.storedRank, c.rankValue, c.levelPlayed);
        EXPECT_EQ(standing.rank, c.expected.rank);
        EXPECT_EQ(standing.gained, c.expected.gained);
        EXPECT_FLOAT_EQ(standing.percentage, c.expected.percentage);
    }
}

using RankStoreTest = StoredProgressTest;

TEST_F(RankStoreTest, TheRankCheckStoresARankOnlyWhenOneIsGainedAndTheBarAlways) {
    store().setInt(keys::current_rank, 1);
    store().setInt(keys::rank_value, 6);
    EXPECT_FALSE(updateRank(store(), 2).gained);
    EXPECT_EQ(store().getInt(keys::current_rank), 1);
    EXPECT_FLOAT_EQ(store().getFloat(keys::percentage), 0.5f);

    store().setInt(keys::rank_value, 8);
    EXPECT_EQ(updateRank(store(), 2).rank, 2);
    EXPECT_EQ(store().getInt(keys::current_rank), 2);
    EXPECT_FLOAT_EQ(store().getFloat(keys::percentage), 0.0f);
}

}  // namespace
}  // namespace sb::progression
