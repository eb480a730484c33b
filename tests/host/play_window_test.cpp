// The program as `make run` starts it on a machine with a display: level 1 opens in a window for a
// person (no bot), waits at its start panel and ends cleanly when the run does; without a display
// it is refused with the reason (make run has the bot play headless then).
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_program.hpp"
#include "tests/support/screenshot.hpp"
#include "tests/support/xvfb_display.hpp"

namespace sb::test {
namespace {

TEST(PlayWindow, LevelOneOpensForAPersonAndWaitsAtItsStartPanel) {
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    // Mesa's driver keeps allocations until the process ends; the leak report at exit would fail a
    // sanitizer build's run, so this run goes without leak detection.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    TempDir dir;
    const std::string png = dir.file("level1.png");
    const auto run =
        runProgram(STREETBRAWL_PROGRAM, {"--level", "1", "--frames", "90", "--prefs", dir.file("prefs.json"),
                                         "--report", "-", "--screenshot", png});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    EXPECT_EQ(report["outcome"], "running");
    EXPECT_EQ(report["level"], 1);
    EXPECT_TRUE(report["bot"].is_null()) << "a person plays";
    // 90 frames are a second and a half; behind the start panel the game's clock stands still.
    EXPECT_LT(report["game_seconds"].get<double>(), 0.5);
    EXPECT_FALSE(Screenshot::read(png).empty());
}

TEST(PlayWindow, WithoutADisplayAPersonsLevelIsRefusedWithTheReason) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const auto run = runProgram(STREETBRAWL_PROGRAM, {"--level", "1"});
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--level without --bot is played by a person, and no window could be opened"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace sb::test
