/*
 * Feeds argument lists to parseCommandLine and checks what comes back in the ParseResult: the
 * error text, and the options read from the line. Two of the tests walk a table in which each row
 * is a separate parse, so the rows share no state and their order does not matter. The test
 * between them takes one accepted line and checks its options one by one.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

namespace sb::app {
namespace {

TEST(LevelCommandLine, AHeadlessLevelNeedsABotAndABotWithoutALevelPlaysFromTheStartUpScene) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    // A value is taken even when it starts with a dash: "--level -2" is refused for its range,
    // with the -2 quoted as typed, and not as an unknown option. An option that ends the line,
    // such as a lone "--level", gets the "needs a value" message instead.
    const Case cases[] = {
        {{"--headless", "--level", "3", "--bot", "idle"}, ""},
        {{"--level", "12", "--bot", "brawler", "--then", "restart"}, ""},
        {{"--level", "0", "--bot", "idle"}, "--level needs a level number from 1 to 9999, not \"0\""},
        {{"--level", "-2", "--bot", "idle"}, "--level needs a level number from 1 to 9999, not \"-2\""},
        {{"--level", "two", "--bot", "idle"}, "--level needs a level number from 1 to 9999, not \"two\""},
        {{"--level", "3"}, ""},  // a person plays, in a window
        {{"--headless", "--level", "3"},
         "--level without --bot is played by a person, in a window; --headless needs --bot brawler or "
         "--bot idle (who plays the level), or --input FILE"},
        {{"--headless", "--level", "3", "--input", "steps.json"}, ""},  // the script plays
        {{"--input"}, "--input needs a value"},
        {{"--level", "3", "--then", "restart"},
         "--then restart needs --bot (a person presses restart themselves)"},
        {{"--headless", "--bot", "idle"}, ""},  // from the start-up scene, through the menus
        {{"--headless", "--bot", "brawler", "--levels", "12"}, ""},
        {{"--headless", "--levels", "2"},
         "--levels needs --bot and no --level (the bot plays from the start-up scene)"},
        {{"--level", "2", "--bot", "idle", "--levels", "2"},
         "--levels needs --bot and no --level (the bot plays from the start-up scene)"},
        {{"--bot", "idle", "--levels", "0"}, "--levels needs a count of levels from 1 to 9999, not \"0\""},
        {{"--level", "1", "--bot", "ninja"}, "--bot needs one of brawler or idle, not \"ninja\""},
        {{"--level", "1", "--bot", "idle", "--then", "quit"}, "--then knows only \"restart\", not \"quit\""},
        {{"--then", "restart"}, "--then restart needs --level N and --bot"},
        {{"--level", "1", "--bot", "idle", "--scene", "sandbox"},
         "--level and --scene cannot be used together (a level always plays in scene \"1\")"},
        {{"--level"}, "--level needs a value"},
    };
    for (const Case& c : cases) {
        // The arguments start at the first option; there is no program name in front of them.
        const ParseResult r = parseCommandLine(c.args);
        // The whole message is compared, so rewording one in the parser means changing its row
        // here. The rows have no names, so a failure prints the arguments to tell which one it
        // was.
        EXPECT_EQ(r.error, c.error) << testing::PrintToString(c.args);
    }
}

TEST(LevelCommandLine, TheLevelOptionsReachTheRun) {
    const ParseResult r = parseCommandLine(
        {"--headless", "--level", "7", "--bot", "brawler", "--seed", "4", "--then", "restart"});
    // Stops here if the line was refused, so the checks below do not add failures of their own.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.level, 7);
    EXPECT_EQ(r.options.bot, "brawler");
    EXPECT_EQ(r.options.seed, 4u);
    EXPECT_TRUE(r.options.restartAfterResults);
    // Only this fragment of the help text is fixed; the rest can change freely.
    EXPECT_NE(usage().find("--level N --bot brawler|idle"), std::string::npos);
}

// What a recording keeps of the command line is what says what runs: the window, content, report,
// trace, screenshot and the recording itself are the run's surroundings, and a replay takes only those.
TEST(ReplayCommandLine, ARecordingKeepsTheArgumentsOfTheRunAndAReplayTakesNoOthers) {
    struct Case {
        std::vector<std::string> args;
        // Expected in the order given, each option with its value. In the first row 17 strings go
        // in and 8 stay: --headless goes alone, while --report, --trace, --record and --content
        // take their values with them.
        std::vector<std::string> runArguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--headless", "--level", "2", "--bot", "idle", "--report", "-", "--trace", "t.jsonl", "--record",
          "a.sbr", "--content", "c", "--seed", "9", "--pref", "total_coins=int:5"},
         {"--level", "2", "--bot", "idle", "--seed", "9", "--pref", "total_coins=int:5"},
         ""},
        {{"--scene", "menu", "--input", "s.json", "--screenshot", "p.png", "--frames", "30"},
         {"--scene", "menu", "--input", "s.json", "--frames", "30"},
         ""},
        {{"--replay", "a.sbr", "--replay-window", "--report", "r.json", "--trace", "t", "--content", "c"},
         {},
         ""},
        {{"--replay", "a.sbr", "--seed", "2"},
         {"--seed", "2"},
         "--replay plays the recorded run as it was; \"--seed\" cannot go with it (only --report, --trace, "
         "--content and --replay-window can)"},
        {{"--replay", "a.sbr", "--record", "b.sbr"}, {}, "--replay cannot go with --record"},
        {{"--replay", "a.sbr", "--headless"},
         {},
         "--replay cannot go with --headless (it plays headless unless --replay-window is given)"},
        {{"--replay-window"}, {}, "--replay-window needs --replay FILE"},
        {{"--record"}, {}, "--record needs a value"},
    };
    for (const Case& c : cases) {
        const ParseResult r = parseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error) << testing::PrintToString(c.args);
        // Checked for refused lines too: "--replay a.sbr --seed 2" must give its error and still
        // list "--seed", "2", while --record and --headless are refused with the list empty.
        EXPECT_EQ(r.options.runArguments, c.runArguments) << testing::PrintToString(c.args);
    }
}

}  // namespace
}  // namespace sb::app
