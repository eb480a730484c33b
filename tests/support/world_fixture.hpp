// A World for one test: a fresh engine (process-wide state reset), a content root, the services
// a headless run of the program gets (nativeHostServices: real HTTP, decoding, shaping, XML; sound
// recorded), and helpers that advance the virtual clock frame by frame. A test that wants other
// services provides them in its constructor, before any system starts.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/host/native_host_services.hpp"

namespace sb::test {

class WorldTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit WorldTest(std::filesystem::path contentRoot = STREETBRAWL_CONTENT_DIR)
        : world_(std::make_unique<World>(WorldOptions{std::move(contentRoot), 1})) {
        provideHostServices(*world_, nativeHostServices());
    }

    World& world() { return *world_; }
    // Ends this World and starts another on the same content, as a new launch of the game does;
    // `meanwhile` runs between the two (with no World).
    void restartWorld(const std::function<void()>& meanwhile = {}) {
        const std::filesystem::path root = world_->resources().contentRoot();
        world_.reset();
        if (meanwhile) meanwhile();
        world_ = std::make_unique<World>(WorldOptions{root, 1});
        provideHostServices(*world_, nativeHostServices());
    }
    // Runs n frames of the given real length.
    void frames(int n, double realSeconds = kFrame) {
        for (int i = 0; i < n; ++i) world_->frame(realSeconds);
    }
    // Runs frames until `seconds` of real time have passed.
    void runFor(double seconds, double realSeconds = kFrame) {
        const double end = world_->clock().realTime + seconds - 1e-9;
        while (world_->clock().realTime < end) world_->frame(realSeconds);
    }

  private:
    std::unique_ptr<World> world_;
};

}  // namespace sb::test
