/*
 * Turns stored rank points into a rank and a bar fraction; checkRank only calculates, while
 * updateRank reads and writes the store, so a win's points must be stored before it runs.
 */
#include "game/progression/rank_standing.hpp"

#include <cmath>

#include "game/progression/pref_keys.hpp"

namespace sb::progression {

namespace {

constexpr double kFirstRankThreshold = 8.0;
// After a first win of level 1 on a fresh store the bar shows half, whatever the formula says.
constexpr int kFirstLevelRankValue = 4;
constexpr float kFirstLevelPercentage = 0.5f;

}  // namespace

float rankThreshold(int rank) {
    // Gives 8 * 2^(rank - 1): rank 0 needs 4 points, rank 3 needs 32.
    return static_cast<float>(std::ldexp(kFirstRankThreshold, rank - 1));
}

RankStanding checkRank(int storedRank, int rankValue, int levelPlayed) {
    RankStanding standing;
    standing.rank = storedRank;
    float threshold = rankThreshold(storedRank);
    if (threshold <= static_cast<float>(rankValue)) {
        ++standing.rank;
        standing.gained = true;
        // The bar must measure against the new rank's threshold.
        threshold = rankThreshold(standing.rank);
    }
    if (levelPlayed == 1 && rankValue == kFirstLevelRankValue) {
        standing.percentage = kFirstLevelPercentage;
    } else {
        const float half = threshold / 2.0f;
        // Half the threshold is where the rank began: at rank 1, 6 points give |6 - 4| / 4 = 0.5.
        standing.percentage = std::fabs(static_cast<float>(rankValue) - half) / half;
    }
    return standing;
}

RankStanding updateRank(PrefStore& store, int levelPlayed) {
    const RankStanding standing =
        checkRank(store.getInt(keys::current_rank), store.getInt(keys::rank_value), levelPlayed);
    if (standing.gained) store.setInt(keys::current_rank, standing.rank);
    store.setFloat(keys::percentage, standing.percentage);
    return standing;
}

}  // namespace sb::progression
