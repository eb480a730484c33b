// The program in a real window (under a private Xvfb display): what a person sees after a few seconds.
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/menu_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/screenshot.hpp"
#include "tests/support/xvfb_display.hpp"

namespace sb::test {
namespace {

TEST(Window, TheSandboxShowsSkyGroundAndBalls) {
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    // Mesa's driver keeps allocations until the process ends; in a sanitizer build the leak report at
    // exit would fail the run, so this one run goes without leak detection (the headless runs keep it).
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    TempDir dir;
    const std::string png = dir.file("sandbox.png");
    const auto run =
        runProgram(STREETBRAWL_PROGRAM, {"--scene", "sandbox", "--frames", "150", "--screenshot", png});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const Screenshot shot = Screenshot::read(png);
    ASSERT_FALSE(shot.empty()) << "no PNG at " << png;
    const int width = shot.width, height = shot.height;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    const glm::ivec3 sky = shot.at(width / 2, 10);
    EXPECT_GT(sky.b, sky.r + 40) << "a blue sky at the top";
    const glm::ivec3 ground = shot.at(width / 2, height * 62 / 100);
    EXPECT_LT(std::abs(ground.r - ground.b), 30) << "a grey ground below the middle";
    EXPECT_LT(ground.r, sky.r);
    const int red = shot.count({width / 4, 0}, {width * 3 / 4, height / 2},
                               [](glm::ivec3 c) { return c.r > 100 && c.r > 2 * c.g && c.r > 2 * c.b; });
    EXPECT_GT(red, 500) << "falling red balls in the upper middle";
}

// A script plays in a window as it does headless: a tap, a key through the controls file, and the
// quit button, which closes the window and ends the run.
TEST(Window, AScriptPlaysInTheWindowAndItsQuitClosesIt) {
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    menu_fixture::MenuContent content;
    TempDir dir;
    std::ofstream(dir.file("steps.json"))
        << R"([{"until": "Open", "timeout": 3}, {"tap": "Open"}, {"key": "K"}, {"tap": "Back"}, {"tap": "Quit"}])";
    // A screenshot run plays fixed 1/60 s frames as fast as they draw.
    const auto run = runProgram(STREETBRAWL_PROGRAM,
                                {"--content", content.root(), "--scene", "menu", "--frames", "400", "--input",
                                 dir.file("steps.json"), "--screenshot", dir.file("menu.png"), "--report",
                                 dir.file("report.json"), "--trace", dir.file("trace.jsonl")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto report = nlohmann::json::parse(readFile(dir.file("report.json")));
    EXPECT_EQ(report["outcome"], "quit");
    EXPECT_LT(report["frames"].get<int>(), 120);
    std::vector<std::string> shown;
    std::istringstream trace(readFile(dir.file("trace.jsonl")));
    for (std::string line; std::getline(trace, line);)
        if (const auto event = nlohmann::json::parse(line); event["kind"] == "binding")
            shown.push_back(event["name"].get<std::string>() + " " + event["arg"].dump());
    EXPECT_EQ(shown, (std::vector<std::string>{"ShowMenu \"Main\"", "ShowMenu \"Settings\"",
                                               "ShowMenu \"Main\"", "quit null"}));
}

}  // namespace
}  // namespace sb::test
