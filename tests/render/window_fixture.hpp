// A World with a real window for the render tests: one private Xvfb display for the suite, a window
// that runs as fast as it can on a virtual clock, and its last frame read back as a screenshot.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/host/desktop_host.hpp"
#include "engine/render/register_render_types.hpp"

#include "tests/support/screenshot.hpp"
#include "tests/support/world_fixture.hpp"
#include "tests/support/xvfb_display.hpp"

namespace sb::test {

class WindowTest : public WorldTest {
  protected:
    // `shotPrefix` keeps the screenshots of different suites apart.
    explicit WindowTest(std::string shotPrefix) : shotPrefix_(std::move(shotPrefix)) {}

    static void SetUpTestSuite() { display_ = new XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(display_->running()) << display_->error();
        registerRenderTypes();
        shot_ = ::testing::TempDir() + shotPrefix_ +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        std::filesystem::remove(shot_);
    }

    // A window that runs as fast as it can, capturing its last frame into shot_.
    std::unique_ptr<DesktopHost> open(glm::ivec2 size = {1280, 720}) {
        DesktopOptions options;
        options.windowSize = size;
        options.vsync = false;
        options.frameRateTarget = 0;
        options.fixedFrameSeconds = 1.0 / 60.0;
        options.screenshotPath = shot_;
        return makeDesktopHost(options);
    }

    Screenshot runAndCapture(DesktopHost& host, uint64_t frameCount) {
        RunLimits limits;
        limits.maxFrames = frameCount;
        const RunResult result = host.run(world(), limits);
        EXPECT_EQ(result.frames, frameCount);
        EXPECT_TRUE(host.screenshotWritten()) << host.screenshotError();
        return Screenshot::read(shot_);
    }

    static inline XvfbDisplay* display_ = nullptr;
    std::string shot_;

  private:
    std::string shotPrefix_;
};

}  // namespace sb::test
