// Named virtual inputs for set-ups steered by axes and held buttons rather than the touch controls
// (the first-person pitch control reads "Mouse Y" and "Aim"). Whatever maps a device feeds them:
// an axis is a per-frame amount and reads 0 again after the frame it was set in; a button stays
// held until it is released.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/world.hpp"

namespace sb::level {

class InputAxes : public WorldSystem {
  public:
    explicit InputAxes(World&) {}

    // Adds to this frame's amount of the axis.
    void addAxis(std::string_view axis, float amount);
    float axis(std::string_view axis) const;
    void setButton(std::string_view button, bool held);
    bool button(std::string_view button) const;

    void endFrame() override;

  private:
    std::unordered_map<std::string, float> axes_;
    std::unordered_set<std::string> heldButtons_;
};

}  // namespace sb::level
