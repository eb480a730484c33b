// A display's subscriptions to the advertising service's hand-over events, taken on activation and
// given back on deactivation; a service replaced in between (tests) keeps nothing of the old one.
#pragma once

#include <functional>
#include <vector>

#include "engine/platform/ad_service.hpp"

namespace sb::promotion {

class AdEventListening {
  public:
    void listen(World& world, AdEvent event, std::function<void()> listener);
    void stop(World& world);

  private:
    AdService* service_ = nullptr;
    std::vector<int> ids_;
};

}  // namespace sb::promotion
