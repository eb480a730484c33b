// What a won level pays, as content (content/settings/LevelPay.pay.json): the coins of a replay and
// of a first clear, the pace bonus, the rank points, the power kills a first clear gives at a
// certain count of open levels, and the share bonus on the results. The settlement
// (level_settlement.hpp) works with these figures; no screen holds any of its own.
#pragma once

#include <cstdint>

#include "engine/core/reflection.hpp"

namespace sb {
class Resources;
}

namespace sb::progression {

class LevelPayRules {
    REFLECT_RECORD(LevelPayRules)
  public:
    // The record every level pays by.
    static constexpr const char* kName = "LevelPay";

    // A replay pays a whole number of coins from the lowest to the highest, both included.
    int32_t replayCoinsLowest = 5;
    int32_t replayCoinsHighest = 9;
    // Fewer than one kill per secondsPerKill seconds of play earns the slow pace bonus, else the fast.
    float secondsPerKill = 10.0f;
    int32_t slowPaceBonus = 3;
    int32_t fastPaceBonus = 6;
    // A first clear pays firstClearCoinsPerLevel per level number plus firstClearCoinsBase, instead
    // of the replay coins and the pace bonus.
    int32_t firstClearCoinsPerLevel = 5;
    int32_t firstClearCoinsBase = 15;
    // Every win pays rankPointsPerOpenLevel per open level plus rankPointsBase.
    int32_t rankPointsPerOpenLevel = 2;
    int32_t rankPointsBase = 2;
    // The first clear made while powerKillBonusLevelsOpen levels are open gives powerKillBonus
    // instant power kills.
    int32_t powerKillBonusLevelsOpen = 9;
    int32_t powerKillBonus = 3;
    // The coins sharing a won level's results pays.
    int32_t shareBonusCoins = 100;

    static void describe(TypeBuilder<LevelPayRules>& t);

    // The store's record "LevelPay". Without one the figures above apply; a record that does not read
    // is reported in the log with its file and JSON path, and the figures above apply too, so a
    // finished level always pays.
    static LevelPayRules of(Resources& store);
};

// Makes LevelPayRules a resource kind; called by registerProgressionTypes().
void registerLevelPayRulesKind();

}  // namespace sb::progression
