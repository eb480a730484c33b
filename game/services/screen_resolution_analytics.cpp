/*
 * Reads the screen size once, on the first frame, and logs it as a single width-by-height string.
 */
#include "game/services/screen_resolution_analytics.hpp"

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/ui/event_system.hpp"

namespace sb::services {

void screen_resolution_analytics::onFirstFrame() {
    const glm::vec2 size = world().system<EventSystem>().screenSize();
    const std::string resolution =
        std::to_string(std::lround(size.x)) + "x" + std::to_string(std::lround(size.y));
    // The trailing space is part of the event name sent.
    world().system<Analytics>().logEvent("ScreenResolution ", {{"Width*Height", resolution}});
}

}  // namespace sb::services
