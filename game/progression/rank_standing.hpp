// The player's rank: a number that rises as rank points gather, one rank at most per check, and the
// progress of the rank bar. The results screen runs the check a moment after a win and displays
// the standing it answers; the rank display shows what is stored.
#pragma once

#include "engine/prefs/pref_store.hpp"

namespace sb::progression {

struct RankStanding {
    int rank = 0;             // "current_rank" after the check
    bool gained = false;      // the check raised the rank by one
    float percentage = 0.0f;  // "percentage": the rank bar's progress; above 1 the bar shows full
};

// The rank points that raise `rank` to the next one: 8 for rank 1, doubling with every rank.
float rankThreshold(int rank);
// The standing for the stored rank (absent: 0) and rank points, after a win on `levelPlayed`.
RankStanding checkRank(int storedRank, int rankValue, int levelPlayed);
// Reads the stored rank and rank points, checks them and stores the standing: "current_rank" when
// a rank was gained, then "percentage".
RankStanding updateRank(PrefStore& store, int levelPlayed);

}  // namespace sb::progression
