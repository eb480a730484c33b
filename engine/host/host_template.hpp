// The template of a new host (the browser's is the next one): copy host_template.hpp and .cpp into
// the new host's folder, rename Template to the platform's name, and fill every part with what the
// platform offers. It lists all a host provides: the services of HostServices, and the frame loop.
// It is built (engine_host_template) and run by the tests, so it keeps up with the interfaces.
#pragma once

#include "engine/host/host.hpp"
#include "engine/host/host_services.hpp"

namespace sb {

// 1. The services, one object per interface; leave a member empty to take its default.
HostServices templateHostServices();

// 2. The frame loop: each frame, hand the platform's input to the interface (InterfaceInput), run
// world.frame(seconds) and draw (GlRenderer). A platform that drives the frames itself (the browser's
// requestAnimationFrame) calls one frame from its callback instead of looping.
class TemplateHost : public Host {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    RunResult run(World& world, const RunLimits& limits) override;
};

}  // namespace sb
