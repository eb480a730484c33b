// store_open_analytics: on the item shop's panel; every opening sends the analytics service's
// standard store-opened event for a soft-currency store.
#pragma once

#include "engine/core/component.hpp"

namespace sb::services {

class store_open_analytics : public Component {
    REFLECT_TYPE(store_open_analytics, Component)
  public:
    static void describe(TypeBuilder<store_open_analytics>&) {}
    void onActivate() override;
};

}  // namespace sb::services
