// The program in a real window (under a private Xvfb display): what a person sees after a few seconds.
#include <cstdlib>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sb::test
