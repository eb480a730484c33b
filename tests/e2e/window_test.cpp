// The program in a real window (under a private Xvfb display): what a person sees after a few seconds.
#include <cstdlib>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "tests/support/run_program.hpp"
#include "tests/support/xvfb_display.hpp"

namespace sb::test {
namespace {

struct Rgb {
    int r, g, b;
};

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

    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    auto at = [&](int x, int y) {
        const unsigned char* p =
            data + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    const Rgb sky = at(width / 2, 10);
    EXPECT_GT(sky.b, sky.r + 40) << "a blue sky at the top";
    const Rgb ground = at(width / 2, height * 62 / 100);
    EXPECT_LT(std::abs(ground.r - ground.b), 30) << "a grey ground below the middle";
    EXPECT_LT(ground.r, sky.r);
    int red = 0;
    for (int y = 0; y < height / 2; ++y)
        for (int x = width / 4; x < width * 3 / 4; ++x) {
            const Rgb c = at(x, y);
            if (c.r > 100 && c.r > 2 * c.g && c.r > 2 * c.b) ++red;
        }
    EXPECT_GT(red, 500) << "falling red balls in the upper middle";
    stbi_image_free(data);
}

}  // namespace
}  // namespace sb::test
