// Runs frames without a window, GPU or sound device, as fast as the machine allows. The clock is
// virtual: every frame advances game and real time by the same fixed step, so countdowns and
// real-time waits behave as with a display.
#pragma once

#include "engine/host/host.hpp"

namespace sb {

class HeadlessHost : public Host {
  public:
    static constexpr double kDefaultFrame = 1.0 / 60.0;

    explicit HeadlessHost(double frameSeconds = kDefaultFrame) : frameSeconds_(frameSeconds) {}
    RunResult run(World& world, const RunLimits& limits) override;

  private:
    double frameSeconds_;
};

}  // namespace sb
