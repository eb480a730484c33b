/*
 * Starts the built program as a separate process with command-line arguments and judges it by what
 * it leaves behind: the exit code, the error text and the JSON files for the report, the stored
 * values and the trace. Cases that need files make their own TempDir, so no case depends on
 * another's output. Exit code 2 stands for refused arguments, 1 for a run that could not start its
 * scene or save its values, and 0 for success. Where a run should succeed, the exit code is
 * asserted before its files are parsed, so that a failed run shows its error text instead of a
 * parse error.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/run_program.hpp"

namespace sb::test {
namespace {

// The build defines the macro as a string with the path of the program to test.
const std::string kProgram = STREETBRAWL_PROGRAM;

// Each line has to be a whole JSON value: parse() throws on a blank or cut line, which fails the
// calling test. A newline at the end of the file adds no extra entry.
std::vector<nlohmann::json> readLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(Program, RunsTheSandboxHeadlessAndReportsAndTraces) {
    TempDir dir;
    const auto run =
        runProgram(kProgram, {"--headless", "--scene", "sandbox", "--frames", "360", "--seed", "3",
                              "--report", dir.file("report.json"), "--trace", dir.file("trace.jsonl")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto report = nlohmann::json::parse(readFile(dir.file("report.json")));
    EXPECT_EQ(report["outcome"], "running");
    EXPECT_EQ(report["scene"], "sandbox");
    EXPECT_EQ(report["frames"], 360);
    // 360 frames in 6.0 seconds is 60 a second. Both clocks advance by the frame count when
    // headless, so the values are exact however fast the machine is.
    EXPECT_NEAR(report["game_seconds"].get<double>(), 6.0, 1e-9);
    EXPECT_NEAR(report["real_seconds"].get<double>(), 6.0, 1e-9);
    // Wall time depends on the machine, so only its sign can be checked.
    EXPECT_GE(report["wall_seconds"].get<double>(), 0.0);

    std::set<std::string> kinds;
    std::set<std::string> names;
    for (const auto& line : readLines(dir.file("trace.jsonl"))) {
        // The assertion has to come before the reads below, as looking up a missing key in a const
        // JSON object is undefined.
        for (const char* key : {"frame", "t", "rt", "kind", "object", "name", "arg"})
            ASSERT_TRUE(line.contains(key)) << line.dump();
        kinds.insert(line["kind"].get<std::string>());
        // Kind and name are joined so that, for example, a log line named "sandbox" cannot pass
        // for the scene "sandbox".
        names.insert(line["kind"].get<std::string>() + " " + line["name"].get<std::string>());
    }
    for (const char* kind : {"scene", "routine", "scheduled", "message", "log"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    EXPECT_TRUE(names.count("scene sandbox"));
    EXPECT_TRUE(names.count("routine spawnBalls"));
    EXPECT_TRUE(names.count("scheduled Expire"));
    EXPECT_TRUE(names.count("message BallExpired"));
}

TEST(Program, SameSeedGivesTheSameRun) {
    TempDir dir;
    for (const char* name : {"a", "b"}) {
        // Only the trace's file name differs between the two runs; the scene, the frame count and
        // the seed are the same.
        const auto run =
            runProgram(kProgram, {"--headless", "--scene", "sandbox", "--frames", "240", "--seed", "9",
                                  "--trace", dir.file(std::string(name) + ".jsonl")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    const std::string a = readFile(dir.file("a.jsonl"));
    // Two empty traces would compare equal as well, so one of them has to hold something.
    EXPECT_FALSE(a.empty());
    // The comparison is byte for byte: a trace field that took its value from the wall clock would
    // break it.
    EXPECT_EQ(a, readFile(dir.file("b.jsonl")));
}

TEST(Program, BadArgumentsGiveUsageAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // An option in the place of a value counts as a missing value: "--scene --headless" complains
    // about --scene and does not look for a scene of that name. Options that are fine alone are
    // also refused for what they lack or clash with, as --levels without --bot.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number above 0, not \"ten\""},
        {{"--frames", "0"}, "--frames needs a whole number above 0, not \"0\""},
        {{"--seed", "-4"}, "--seed needs a whole number, not \"-4\""},
        {{"--fly"}, "unknown argument \"--fly\""},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--pref", "total_coins=5"}, "the value needs a type: int:N, float:X or string:S"},
        {{"--headless", "--level", "0", "--bot", "idle"},
         "--level needs a level number from 1 to 9999, not \"0\""},
        {{"--headless", "--level", "2", "--bot", "boxer"},
         "--bot needs one of brawler or idle, not \"boxer\""},
        {{"--headless", "--levels", "2"},
         "--levels needs --bot and no --level (the bot plays from the start-up scene)"},
        {{"--headless", "--input", "/nonexistent/steps.json"},
         "--input /nonexistent/steps.json: cannot be read"},
    };
    for (const Case& c : cases) {
        const auto run = runProgram(kProgram, c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        // The message may stand anywhere in the error text, so the program is free to print more
        // around it.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << c.message;
    }
}

TEST(Program, StoredValuesGivenOnTheCommandLineReachThePreferenceFile) {
    TempDir dir;
    const auto run = runProgram(kProgram, {"--headless", "--frames", "2", "--prefs", dir.file("prefs.json"),
                                           "--pref", "total_coins=int:250", "--pref", "PlayerName=string:Ada",
                                           "--report", dir.file("report.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto stored = nlohmann::json::parse(readFile(dir.file("prefs.json")));
    const auto report = nlohmann::json::parse(readFile(dir.file("report.json")));
    EXPECT_EQ(report["stored"]["total_coins"], 250);
    // Two frames of the start-up scene: the first open level is the menu's to write, and it has not come in.
    EXPECT_EQ(report["stored"]["levels_unlocked"], 0);
    // The file groups values by type: `int:250` is found under "int" and `string:Ada` under
    // "string".
    EXPECT_EQ(stored["int"]["total_coins"], 250);
    EXPECT_EQ(stored["string"]["PlayerName"], "Ada");
}

// A save the disk refuses (here the file's folder is a file) is no success: the report shows what is
// on disk, says the save failed, and the run exits with 1; a save that works says so.
TEST(Program, ARunWhoseLastSaveFailedSaysSoAndExitsWithOne) {
    TempDir dir;
    // A path below an ordinary file can never be created, whatever rights the user has, so the
    // save fails on every machine.
    std::ofstream(dir.file("blocked")) << "a file where the folder should be";
    struct Case {
        std::string prefs;
        int exitCode;
        bool saved;
        int coins;
    };
    // In the first case 250 coins are given but the report shows 0, the state of the disk and not
    // of memory. In the second the same 250 arrives in both.
    for (const Case& c : {Case{dir.file("blocked") + "/prefs.json", 1, false, 0},
                          Case{dir.file("prefs.json"), 0, true, 250}}) {
        SCOPED_TRACE(c.prefs);
        const auto run = runProgram(kProgram, {"--headless", "--frames", "2", "--prefs", c.prefs, "--pref",
                                               "total_coins=int:250", "--report", dir.file("report.json")});
        // The check goes on after a mismatch, since the report is written even when the run exits
        // with 1.
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        const auto report = nlohmann::json::parse(readFile(dir.file("report.json")));
        EXPECT_EQ(report["saved"], c.saved);
        EXPECT_EQ(report["stored"]["total_coins"], c.coins);
        if (!c.saved) {
            EXPECT_NE(run.err.find("could not be saved"), std::string::npos) << run.err;
        }
    }
}

TEST(Program, APlainStartOpensTheStartupSceneWhichFillsTheFirstRunDefaults) {
    TempDir dir;
    const auto run = runProgram(kProgram, {"--headless", "--frames", "30", "--prefs", dir.file("prefs.json"),
                                           "--report", dir.file("report.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto report = nlohmann::json::parse(readFile(dir.file("report.json")));
    EXPECT_EQ(report["scene"], "startup");
    // No --pref is given, so the 10 coins come from the start-up scene itself within the 30
    // frames.
    EXPECT_EQ(report["stored"]["total_coins"], 10);
    const auto stored = nlohmann::json::parse(readFile(dir.file("prefs.json")));
    EXPECT_EQ(stored["float"]["fake_loading_time_factor"], 6.0);
    // The key has to be absent, not merely zero.
    EXPECT_FALSE(stored["int"].contains("UserConsent")) << "the consent question waits for an answer";
}

TEST(Program, ASceneThatDoesNotExistFailsCleanly) {
    const auto run = runProgram(kProgram, {"--headless", "--scene", "moon", "--frames", "5"});
    // The arguments are well formed and only the scene's file is missing, hence 1 and not the 2 of
    // a usage error.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("scenes/moon.json: /: no such file (no scene named \"moon\")"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace sb::test
