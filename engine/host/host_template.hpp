// The template of a new host (the browser's is the next one): copy host_template.hpp and .cpp into
// the new host's folder, rename Template to the platform's name, and replace each part with what the
// platform offers. It lists all a host provides: every service of HostServices (filled here with the
// engine's defaults, each with what the platform's own would be) and the frames. It is built
// (engine_host_template) and run by the tests, so it keeps up with the engine.
#pragma once

#include "engine/host/host.hpp"
#include "engine/host/host_services.hpp"

namespace sb {

class World;

// 1. The services, one object per interface, for `world` (created, no system started yet).
HostServices templateHostServices(World& world);

// 2. The frames: each one hands the platform's input to the interface (InterfaceInput), runs the
// World's frame and draws it (GlRenderer). A platform that calls back once per display frame (the
// browser's requestAnimationFrame) runs stepFrame from its callback instead of a loop.
class TemplateHost : public Host {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    RunResult run(World& world, const RunLimits& limits) override;
};

}  // namespace sb
