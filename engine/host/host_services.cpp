/*
 * Registers a host's set of services with the World, member by member, through one template that
 * deduces the interface from the pointer it is given.
 */
#include "engine/host/host_services.hpp"

#include "engine/core/world.hpp"

namespace sb {

namespace {

template <class Service>
void provideIfSet(World& world, std::shared_ptr<Service> service) {
    if (service) world.provideService(std::move(service));
}

}  // namespace

void provideHostServices(World& world, HostServices services) {
    // The set came in by value, so each pointer can be moved on without emptying the caller's own
    // copy.
    provideIfSet(world, std::move(services.http));
    provideIfSet(world, std::move(services.imageDecoder));
    provideIfSet(world, std::move(services.textShaper));
    provideIfSet(world, std::move(services.xmlReader));
    provideIfSet(world, std::move(services.audio));
    provideIfSet(world, std::move(services.addressOpener));
    provideIfSet(world, std::move(services.shareSheet));
    provideIfSet(world, std::move(services.reachability));
    provideIfSet(world, std::move(services.calendar));
    provideIfSet(world, std::move(services.prefStorage));
}

}  // namespace sb
