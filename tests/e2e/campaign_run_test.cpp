// The bots from launch, in the real program on the real content, headless: through the start-up
// scene (the consent question) and the menus to the newest open level, NEXT after a win and RETRY
// after a loss, and a report with each level's.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.hpp"

namespace sb::test {
namespace {

const std::string kProgram = STREETBRAWL_PROGRAM;

struct Campaign {
    ProgramRun run;
    nlohmann::json report;
    std::vector<std::string> presses;  // what the bot pressed outside the levels, in order
};

class CampaignRuns : public ::testing::Test {
  protected:
    // Plays from launch on the store `prefs` (a file of this test's folder, fresh at its first use).
    Campaign play(const std::string& bot, int levels, const std::string& prefs) {
        const std::string tag = bot + std::to_string(runs_++);
        Campaign c;
        c.run = runProgram(kProgram, {"--headless", "--bot", bot, "--levels", std::to_string(levels),
                                      "--prefs", dir_.file(prefs), "--report", dir_.file(tag + ".json"),
                                      "--trace", dir_.file(tag + ".jsonl")});
        if (c.run.exitCode != 0) return c;
        c.report = nlohmann::json::parse(readFile(dir_.file(tag + ".json")));
        std::istringstream lines(readFile(dir_.file(tag + ".jsonl")));
        for (std::string line; std::getline(lines, line);) {
            const auto event = nlohmann::json::parse(line);
            if (event["kind"] == "bot" && event["name"] == "press") c.presses.push_back(event["arg"]);
        }
        return c;
    }
    nlohmann::json stored(const std::string& prefs) const {
        return nlohmann::json::parse(readFile(dir_.file(prefs)));
    }

  private:
    TempDir dir_;
    int runs_ = 0;
};

TEST_F(CampaignRuns, TheBrawlerGoesFromLaunchThroughTheMenusAndOnToTheNextLevelAfterAWin) {
    const Campaign c = play("brawler", 2, "fresh.json");
    ASSERT_EQ(c.run.exitCode, 0) << c.run.err;
    const auto& r = c.report;
    ASSERT_EQ(r["levels_played"], 2) << r.dump(2);
    EXPECT_EQ(r["outcome"], "won");
    EXPECT_EQ(r["levels"][0]["level"], 1);
    EXPECT_EQ(r["levels"][0]["outcome"], "won");
    EXPECT_EQ(r["levels"][1]["level"], 2) << "NEXT leads to the newest open level";
    EXPECT_EQ(r["levels"][1]["outcome"], "won");
    EXPECT_EQ(r["stored"]["levels_unlocked"], 3);
    EXPECT_EQ(r["scene"], "1");

    // A first launch: the consent question and the language come first; on the fighter screen the
    // bot looks at the next fighter, cannot pay for him and steps back to its own. After the win NEXT
    // opens the level selection; the bot goes back by the fighter screen before the second level. The
    // game's own interstitial, which stands in for the advertising service's, comes after each win and
    // at the start of level 2, and the bot closes it as a person does.
    const std::vector<std::string> fighters = {"@character_selection.next_character_btn_click",
                                               "@character_selection.prev_character_btn_click",
                                               "@character_selection.next_pressed"};
    std::vector<std::string> expected = {"@preloadingscene.yes_consent(true)",
                                         "@main_menu_1.language_selection_panel(1)",
                                         "@main_menu_1.play_btn_presssed_G3"};
    expected.insert(expected.end(), fighters.begin(), fighters.end());
    expected.insert(expected.end(),
                    {"@level_selection_locking.level_btn_pressed(1)", "@Custom_Interstitial.close_btn",
                     "@IngameGui.next_btn_pressed", "@level_selection_locking.back_pressed"});
    expected.insert(expected.end(), fighters.begin(), fighters.end());
    expected.insert(expected.end(), {"@level_selection_locking.level_btn_pressed(2)",
                                     "@Custom_Interstitial.close_btn", "@Custom_Interstitial.close_btn"});
    EXPECT_EQ(c.presses, expected);
    const auto prefs = stored("fresh.json");
    EXPECT_EQ(prefs["int"]["UserConsent"], 1);
    EXPECT_EQ(prefs["int"]["language_selected"], 1);
}

TEST_F(CampaignRuns, AfterALossTheBotRetriesTheSameLevelAndASecondLaunchAsksNoConsent) {
    const Campaign first = play("idle", 2, "store.json");
    ASSERT_EQ(first.run.exitCode, 0) << first.run.err;
    ASSERT_EQ(first.report["levels_played"], 2) << first.report.dump(2);
    EXPECT_EQ(first.report["outcome"], "lost");
    for (const auto& level : first.report["levels"]) {
        EXPECT_EQ(level["level"], 1);
        EXPECT_EQ(level["outcome"], "lost");
    }
    EXPECT_EQ(std::count(first.presses.begin(), first.presses.end(), "@IngameGui.restart_btn_pressed"), 1);
    EXPECT_EQ(first.report["stored"]["levels_unlocked"], 1);

    const Campaign second = play("idle", 1, "store.json");
    ASSERT_EQ(second.run.exitCode, 0) << second.run.err;
    ASSERT_FALSE(second.presses.empty());
    EXPECT_EQ(second.presses.front(), "@main_menu_1.play_btn_presssed_G3")
        << "no consent question, no language";
}

TEST_F(CampaignRuns, TheBrawlerBuysTheNextFighterWhenItsCoinsCoverThePriceAndPlaysWithHim) {
    // Three wins pay 75 coins beside the first 10: the second fighter's 80 are covered after the
    // third, and the fourth level is his.
    const Campaign c = play("brawler", 4, "buyer.json");
    ASSERT_EQ(c.run.exitCode, 0) << c.run.err;
    const auto& r = c.report;
    ASSERT_EQ(r["levels_played"], 4) << r.dump(2);
    ASSERT_EQ(r["purchases"].size(), 1u) << r["purchases"].dump();
    EXPECT_EQ(r["purchases"][0]["fighter"], 2);
    EXPECT_EQ(r["purchases"][0]["price"], 80);
    EXPECT_EQ(r["purchases"][0]["after_levels"], 3);
    EXPECT_NE(std::find(c.presses.begin(), c.presses.end(), "@character_selection.buy_character"),
              c.presses.end());
    const auto prefs = stored("buyer.json");
    EXPECT_EQ(prefs["int"]["characters_unlocked_2"], 1);
    EXPECT_EQ(prefs["int"]["character_sel_1"], 2);
    EXPECT_EQ(prefs["int"]["Character_Selected"], 2) << "the fourth level started with the new fighter";
    EXPECT_EQ(r["stored"]["total_coins"], 10 + 20 + 25 + 30 + 35 - 80);
}

}  // namespace
}  // namespace sb::test
