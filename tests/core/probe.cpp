/*
 * Holds the shared journal and registers the probe components' fields and operations under the
 * names that scene data uses.
 */
#include "tests/core/probe.hpp"

namespace sb::test {

std::vector<std::string>& journal() {
    // Built on first use, so it is ready whoever calls first.
    static std::vector<std::string> j;
    return j;
}

void Probe::describe(TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target)
        .field("buddy", &Probe::buddy)
        .field("numbers", &Probe::numbers)
        .op("Ping", &Probe::Ping)
        .op("Add", &Probe::Add)
        .op("Say", &Probe::Say);
}

void Quiet::describe(TypeBuilder<Quiet>& t) {
    t.op("Ping", &Quiet::Ping);
}

void LoudProbe::describe(TypeBuilder<LoudProbe>& t) {
    // Only the added field is listed; the rest comes from Probe.
    t.field("loud", &LoudProbe::loud);
}

void registerProbeTypes() {
    typeOf<Probe>();
    typeOf<Quiet>();
    typeOf<LoudProbe>();
}

}  // namespace sb::test
