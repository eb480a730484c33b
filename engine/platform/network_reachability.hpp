// Whether the machine can reach a network, as the host tells it: the native hosts look at the
// network interfaces (engine_platform_native), the web host asks the browser.
#pragma once

namespace sb {

class NetworkReachability {
  public:
    virtual ~NetworkReachability() = default;
    virtual bool reachable() const = 0;
};

}  // namespace sb
