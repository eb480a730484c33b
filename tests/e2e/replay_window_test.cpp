// A play in a real window (under a private Xvfb display), at the window's own uneven frame times,
// recorded and played back headless: the replay comes out with the window's report and state. F9
// saves the play so far beside the store, and that file replays too.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_program.hpp"
#include "tests/support/xvfb_display.hpp"

namespace sb::test {
namespace {

nlohmann::json withoutWallSeconds(nlohmann::json report) {
    report.erase("wall_seconds");
    return report;
}

TEST(ReplayWindow, AWindowPlayWithKeysReplaysHeadlessToTheSameResult) {
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    TempDir dir;
    // Into the level by its start panel, a few blows and a jump, and F9 half way.
    std::ofstream(dir.file("keys.json"))
        << R"([{"until": "StartPanel", "timeout": 5}, {"key": "Enter"}, {"wait": 1}, {"key": "J"},
        {"key": "J"}, {"key": "K"}, {"key": "F9"}, {"wait": 0.3}, {"key": "Space"}, {"key": "Right"}, {"key": "J"}])";
    const auto recorded =
        runProgram(STREETBRAWL_PROGRAM, {"--level", "1", "--input", dir.file("keys.json"), "--frames", "240",
                                         "--prefs", dir.file("prefs.json"), "--record",
                                         dir.file("window.sbr"), "--report", dir.file("window.json")});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const auto windowReport = nlohmann::json::parse(readFile(dir.file("window.json")));
    ASSERT_EQ(windowReport["frames"], 240);

    std::istringstream lines(readFile(dir.file("window.sbr")));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(nlohmann::json::parse(line)["host"], "window");
    std::set<double> steps;
    while (std::getline(lines, line))
        if (const auto record = nlohmann::json::parse(line); record.contains("frame"))
            steps.insert(record["dt"].get<double>());
    EXPECT_GT(steps.size(), 10u) << "the window's frames take the time they take";

    const auto replayed = runProgram(
        STREETBRAWL_PROGRAM, {"--replay", dir.file("window.sbr"), "--report", dir.file("replayed.json")});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_NE(replayed.err.find("the replay matches the recording: the same report"), std::string::npos)
        << replayed.err;
    EXPECT_EQ(withoutWallSeconds(nlohmann::json::parse(readFile(dir.file("replayed.json")))),
              withoutWallSeconds(windowReport));

    // The F9 file, beside the store, ends where the key was pressed and replays to there.
    std::string saved;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("replay-", 0) == 0 && entry.path().extension() == ".sbr")
            saved = entry.path().string();
    ASSERT_FALSE(saved.empty()) << "no replay-<time>.sbr beside prefs.json";
    const auto fromSaved =
        runProgram(STREETBRAWL_PROGRAM, {"--replay", saved, "--report", dir.file("saved.json")});
    ASSERT_EQ(fromSaved.exitCode, 0) << fromSaved.err;
    EXPECT_NE(fromSaved.err.find("the replay matches the recording, saved during play"), std::string::npos)
        << fromSaved.err;
    std::istringstream savedLines(readFile(saved));
    std::string last;
    while (std::getline(savedLines, line)) last = line;
    const int savedAt = nlohmann::json::parse(last)["end"];
    EXPECT_GT(savedAt, 10) << "after the start panel and a second of play";
    EXPECT_LT(savedAt, 240);
    EXPECT_EQ(nlohmann::json::parse(readFile(dir.file("saved.json")))["frames"], savedAt);
}

}  // namespace
}  // namespace sb::test
