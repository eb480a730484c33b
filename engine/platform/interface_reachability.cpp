/*
 * Reports the network as reachable at the first non-loopback interface that is up, running and has
 * an IPv4 or IPv6 address. Only local interface state is read, and a failed listing counts as
 * unreachable.
 */
#include "engine/platform/interface_reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace sb {

namespace {

class InterfaceReachability : public NetworkReachability {
  public:
    bool reachable() const override {
        ifaddrs* list = nullptr;
        if (getifaddrs(&list) != 0) return false;
        bool up = false;
        for (ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
            // An entry may have no address, so this test must come before sa_family is read.
            if (i->ifa_addr == nullptr || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
            if ((i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_RUNNING) == 0) continue;
            const int family = i->ifa_addr->sa_family;
            up = family == AF_INET || family == AF_INET6;
        }
        freeifaddrs(list);
        return up;
    }
};

}  // namespace

std::unique_ptr<NetworkReachability> makeInterfaceReachability() {
    return std::make_unique<InterfaceReachability>();
}

}  // namespace sb
