// Whether the machine can reach a network, as the host tells it: the native hosts look at the
// network interfaces (engine_platform_native), the web host asks the browser.
#pragma once

namespace sb {

class NetworkReachability {
  public:
    virtual ~NetworkReachability() = default;
    virtual bool reachable() const = 0;
};

// What a host that cannot tell gets: the network reads as unreachable, so nothing waits on a download.
class NoNetwork : public NetworkReachability {
  public:
    bool reachable() const override { return false; }
};

}  // namespace sb
