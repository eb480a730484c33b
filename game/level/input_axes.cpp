#include "game/level/input_axes.hpp"

namespace sb::level {

void InputAxes::addAxis(std::string_view axis, float amount) {
    axes_[std::string(axis)] += amount;
}

float InputAxes::axis(std::string_view axis) const {
    auto it = axes_.find(std::string(axis));
    return it == axes_.end() ? 0.0f : it->second;
}

void InputAxes::setButton(std::string_view button, bool held) {
    if (held)
        heldButtons_.emplace(button);
    else
        heldButtons_.erase(std::string(button));
}

void InputAxes::endFrame() {
    // Zeroed rather than erased: the same few axes are set every frame.
    for (auto& entry : axes_) entry.second = 0.0f;
}

bool InputAxes::button(std::string_view button) const {
    return heldButtons_.count(std::string(button)) > 0;
}

}  // namespace sb::level
