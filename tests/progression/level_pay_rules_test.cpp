// The pay rules as content: every figure is read from the record, a record that is not sound is
// refused with its file and JSON path, and a level always pays (by the usual figures) when the record
// is missing or refused.
#include "game/progression/level_pay_rules.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"

#include "game/progression/game_data.hpp"
#include "game/progression/level_settlement.hpp"

namespace sb::progression {
namespace {

// Feeds pay records to Resources under one fixed path and checks what LevelPayRules makes of them.
// A sound record is followed through to settleLevel and resultsBonusCoins, with odd figures that
// the usual rules would not give. A record that is not sound must fail to load with an error
// naming file and field, after which LevelPayRules::of falls back to the default figures and logs
// the refusal. A missing record gives the same defaults but leaves the log empty.
constexpr const char* kFile = "settings/LevelPay.pay.json";

// Stands in for the random draw, so that a replay's coins are an exact figure: the low end of the
// range.
int lowestDraw(int lowest, int /*highest*/) {
    return lowest;
}

class LevelPayRulesTest : public ::testing::Test {
  protected:
    // The record types are registered before a test loads a record by type.
    LevelPayRulesTest() { registerProgressionTypes(); }
    Resources& store() { return world_.resources(); }

    World world_;
};

TEST_F(LevelPayRulesTest, EveryFigureOfTheRecordIsWhatTheSettlementPaysBy) {
    store().addSource(kFile, R"({"replayCoinsLowest": 1, "replayCoinsHighest": 2, "secondsPerKill": 5,
        "slowPaceBonus": 10, "fastPaceBonus": 20, "firstClearCoinsPerLevel": 100, "firstClearCoinsBase": 7,
        "rankPointsPerOpenLevel": 3, "rankPointsBase": 1, "powerKillBonusLevelsOpen": 4,
        "powerKillBonus": 2, "shareBonusCoins": 40})");
    const LevelPayRules rules = LevelPayRules::of(store());
    // Won before, no coins, four levels open: a win of level 2 is then a replay and a win of level
    // 4 a first clear.
    const StoredProgress fourOpen{true, 0, 4, 0, 0};

    // A replay at one kill per 6 s: slower than one per 5 s.
    const LevelSettlement replay = settleLevel({true, 2, 60.0f, 10}, fourOpen, rules, lowestDraw);
    EXPECT_EQ(replay.levelCoins, 1 + 10);
    EXPECT_EQ(replay.rankPoints, 3 * 4 + 1);
    // 40 s for 10 kills is 4 s per kill, quicker than the record's 5, so the fast bonus of 20
    // joins the lowest draw of 1.
    EXPECT_EQ(settleLevel({true, 2, 40.0f, 10}, fourOpen, rules, lowestDraw).levelCoins, 1 + 20);

    const LevelSettlement firstClear = settleLevel({true, 4, 60.0f, 10}, fourOpen, rules, lowestDraw);
    EXPECT_EQ(firstClear.levelCoins, 4 * 100 + 7);
    // Four open levels match powerKillBonusLevelsOpen, so this clear earns the 2 power kills.
    EXPECT_EQ(firstClear.powerKillBonus, 2);
    // The 30 level coins play no part in the share bonus.
    EXPECT_EQ(resultsBonusCoins(ResultsBonus::Share, 30, rules), 40);
}

TEST_F(LevelPayRulesTest, ARecordThatIsNotSoundIsRefusedWithItsFileAndPathAndTheUsualFiguresPay) {
    struct Case {
        const char* what;
        const char* json;
        const char* error;
    };
    // The last record breaks off in the middle, so there is no field to point at and only the file
    // name is expected in the error.
    const Case cases[] = {
        {"a negative count", R"({"shareBonusCoins": -100})",
         "/shareBonusCoins: expected a count of 0 or more, got the number -100"},
        {"a replay range that falls", R"({"replayCoinsLowest": 9, "replayCoinsHighest": 5})",
         "/replayCoinsHighest: expected at least replayCoinsLowest (9), got the number 5"},
        {"no seconds per kill", R"({"secondsPerKill": 0})",
         "/secondsPerKill: expected a number of seconds above 0, got the number 0"},
        {"a misspelt field", R"({"shareBonus": 100})",
         "/shareBonus: LevelPayRules has no field \"shareBonus\""},
        {"a figure of the wrong kind", R"({"powerKillBonus": "three"})", "/powerKillBonus: expected"},
        {"not JSON", R"({"powerKillBonus": )", kFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one path, so what was loaded for the previous case has to go before the
        // new source is read.
        store().clearCache();
        store().addSource(kFile, c.json);
        std::vector<LoadError> errors;
        EXPECT_FALSE(store().load<LevelPayRules>(LevelPayRules::kName, errors));
        // The errors are joined, so the expected text may stand in whichever of them carries it.
        std::string all;
        for (const LoadError& e : errors) all += e.text() + "\n";
        EXPECT_NE(all.find(c.error), std::string::npos) << all;
        EXPECT_NE(all.find(kFile), std::string::npos) << all;

        // Cleared again so that LevelPayRules::of does a load of its own; the capture starts after
        // the first load, so the logged refusal comes from this one.
        store().clearCache();
        LogCapture log;
        EXPECT_EQ(LevelPayRules::of(store()).shareBonusCoins, LevelPayRules{}.shareBonusCoins);
        EXPECT_TRUE(log.containsFragment(kFile)) << "the refusal is in the log";
    }
}

TEST(LevelPayRulesMissing, WithoutARecordTheUsualFiguresPayAndNothingIsReported) {
    registerProgressionTypes();
    // The content root is a folder that does not exist, which makes the record absent rather than
    // refused.
    Resources store(std::string(STREETBRAWL_CONTENT_DIR) + "/no-such-content");
    LogCapture log;
    const LevelPayRules rules = LevelPayRules::of(store);
    EXPECT_EQ(rules.replayCoinsLowest, LevelPayRules{}.replayCoinsLowest);
    EXPECT_EQ(rules.shareBonusCoins, LevelPayRules{}.shareBonusCoins);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace sb::progression
