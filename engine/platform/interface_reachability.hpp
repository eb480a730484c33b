// The native hosts' reachability: some network interface other than loopback is up with an address.
#pragma once

#include <memory>

#include "engine/platform/network_reachability.hpp"

namespace sb {

std::unique_ptr<NetworkReachability> makeInterfaceReachability();

}  // namespace sb
