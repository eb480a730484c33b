// Whole levels played by the bots in the real program on the real content, headless: the results a
// fresh store gets from a first win and from a loss, determinism by seed, and a restart from the
// results screen.
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/run_program.hpp"

namespace sb::test {
namespace {

// Each test starts the built program through runProgram and judges it from outside, by its exit
// code, its JSON report and, in some tests, its line-by-line trace. The fixture's play() assembles
// the arguments, gives each run its own preference and report files, and hands back the process
// result with the parsed report. Extra arguments let a test add a trace, a frame limit or a
// follow-up action. The tests check the exit code before they read the report, because a failed
// run leaves it null.
const std::string kProgram = STREETBRAWL_PROGRAM;

struct LevelPlay {
    ProgramRun run;
    nlohmann::json report;
};

class LevelRuns : public ::testing::Test {
  protected:
    // Plays a level on a fresh store of its own (no start-up defaults) and reads the report.
    LevelPlay play(const std::string& bot, int level, int seed, std::vector<std::string> extra = {}) {
        // The counter keeps repeated plays apart. The seed test plays the same bot, level and seed
        // twice, giving "brawler2_7_0" and "brawler2_7_1"; without the last number the second run
        // would start from the first one's stored progress.
        const std::string tag =
            bot + std::to_string(level) + "_" + std::to_string(seed) + "_" + std::to_string(plays_++);
        std::vector<std::string> args = {"--headless",
                                         "--level",
                                         std::to_string(level),
                                         "--bot",
                                         bot,
                                         "--seed",
                                         std::to_string(seed),
                                         "--prefs",
                                         dir_.file(tag + ".prefs.json"),
                                         "--report",
                                         dir_.file(tag + ".report.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        LevelPlay p;
        p.run = runProgram(kProgram, args);
        // On any other exit code the report stays a null JSON value, so the caller can print the
        // program's error output instead of failing here on a missing or broken report.
        if (p.run.exitCode == 0) p.report = nlohmann::json::parse(readFile(dir_.file(tag + ".report.json")));
        return p;
    }
    std::string file(const std::string& name) const { return dir_.file(name); }

  private:
    // GoogleTest builds a new fixture for each test, so the directory and the counter are shared
    // only by the plays within one test.
    TempDir dir_;
    int plays_ = 0;
};

TEST_F(LevelRuns, BrawlerWinsLevelOneAndIsPaidAsAFirstClear) {
    const LevelPlay p = play("brawler", 1, 1, {"--trace", file("win.jsonl")});
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    const auto& r = p.report;
    ASSERT_EQ(r["outcome"], "won") << r.dump(2);
    EXPECT_EQ(r["level"], 1);
    EXPECT_EQ(r["level_data"], 1);
    EXPECT_EQ(r["kills"], r["enemies_total"]);
    // Guards the equality above, which would also hold for a level with no enemies, as 0 equals 0.
    EXPECT_GT(r["kills"].get<int>(), 0);
    EXPECT_GT(r["player_health"].get<int>(), 0);
    EXPECT_EQ(r["level_coins"], 20);
    EXPECT_EQ(r["stored"]["total_coins"], 20);
    EXPECT_EQ(r["stored"]["levels_unlocked"], 2);
    EXPECT_EQ(r["stored"]["rank_value"], 4);
    EXPECT_GE(r["game_seconds"].get<double>(), 30.0);
    EXPECT_LE(r["game_seconds"].get<double>(), 120.0);

    // The trace tells the story: the bot's moves, what reached the relay, the store's writes.
    std::set<std::string> kinds;
    // Filled from "bot" lines only, so an event of another kind that happens to be called "punch"
    // cannot count as a move.
    std::set<std::string> botMoves;
    std::istringstream lines(readFile(file("win.jsonl")));
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);
        kinds.insert(j["kind"].get<std::string>());
        if (j["kind"] == "bot") botMoves.insert(j["name"].get<std::string>());
    }
    for (const char* kind : {"bot", "input", "state", "hit", "death", "pref", "scene"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    for (const char* move : {"tap", "punch", "kick", "results"}) EXPECT_TRUE(botMoves.count(move)) << move;
}

TEST_F(LevelRuns, IdleLosesAndNothingIsPaid) {
    const LevelPlay p = play("idle", 1, 1);
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    const auto& r = p.report;
    ASSERT_EQ(r["outcome"], "lost") << r.dump(2);
    EXPECT_EQ(r["player_health"], 0);
    EXPECT_EQ(r["kills"], 0);
    EXPECT_EQ(r["level_coins"], 0);
    EXPECT_EQ(r["stored"]["total_coins"], 0);
    // Accepts 0 or 1, but not the 2 that a win on this level stores.
    EXPECT_LE(r["stored"]["levels_unlocked"].get<int>(), 1);
    EXPECT_EQ(r["stored"]["rank_value"], 0);
}

TEST_F(LevelRuns, TheSameSeedPlaysTheSameLevel) {
    nlohmann::json first;
    for (const char* name : {"a", "b"}) {
        LevelPlay p =
            play("brawler", 2, 7, {"--frames", "3000", "--trace", file(std::string(name) + ".jsonl")});
        ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
        // Wall time depends on the machine's speed and must go before the comparison. Every other
        // report field has to match exactly. A default JSON value is null, which is how the loop
        // tells the first pass, which stores, from the second, which compares.
        p.report.erase("wall_seconds");
        if (first.is_null())
            first = p.report;
        else
            EXPECT_EQ(p.report, first);
    }
    EXPECT_EQ(first["frames"], 3000);
    const std::string trace = readFile(file("a.jsonl"));
    EXPECT_NE(trace.find("\"kind\":\"hit\""), std::string::npos) << "a fight, not an empty street";
    EXPECT_EQ(trace, readFile(file("b.jsonl"))) << "frame for frame";
}

TEST_F(LevelRuns, RestartFromTheResultsScreenReloadsTheLevel) {
    const LevelPlay p = play("idle", 1, 3, {"--then", "restart"});
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    const auto& r = p.report;
    EXPECT_EQ(r["outcome"], "lost") << r.dump(2);
    EXPECT_EQ(r["restart"]["reloaded"], true) << r.dump(2);
    EXPECT_GT(r["restart"]["frames"].get<int>(), r["frames"].get<int>());
}

TEST_F(LevelRuns, AFrameLimitEndsARunThatIsStillGoing) {
    const LevelPlay p = play("brawler", 1, 1, {"--frames", "120"});
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    EXPECT_EQ(p.report["outcome"], "running");
    EXPECT_EQ(p.report["frames"], 120);
    // 120 frames at 60 per second make 2.0 seconds. This is only an upper bound, with a little
    // room for rounding, so game time may fall behind the frame count.
    EXPECT_LT(p.report["game_seconds"].get<double>(), 120.0 / 60.0 + 1e-6)
        << "never more game time than frames";
}

}  // namespace
}  // namespace sb::test
