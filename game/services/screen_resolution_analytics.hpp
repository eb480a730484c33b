// screen_resolution_analytics: on its first frame, sends "ScreenResolution " with the screen's width
// and height in pixels ("1280x720").
#pragma once

#include "engine/core/component.hpp"

namespace sb::services {

class screen_resolution_analytics : public Component {
    REFLECT_TYPE(screen_resolution_analytics, Component)
  public:
    static void describe(TypeBuilder<screen_resolution_analytics>&) {}
    void onFirstFrame() override;
};

}  // namespace sb::services
