#include "engine/host/headless_host.hpp"

#include <chrono>

#include "engine/core/world.hpp"
#include "engine/net/http_client.hpp"

namespace sb {

namespace {
constexpr int kNetworkWaitMilliseconds = 2;
}  // namespace

RunResult HeadlessHost::run(World& world, const RunLimits& limits) {
    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    while (stepFrame(world, frameSeconds_, limits, result)) {
        // A virtual frame takes far less than a real one: requests in flight get a moment of real
        // time, so a download from a nearby server ends within a few frames, as it would on a device.
        if (HttpClient* http = world.findSystem<HttpClient>(); http && http->inFlight() > 0)
            http->waitForActivity(kNetworkWaitMilliseconds);
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace sb
