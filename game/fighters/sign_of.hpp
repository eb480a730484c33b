// The sign of a number as a factor: 1, -1, or 0 for zero.
#pragma once

namespace sb::fighters {

inline float signOf(float v) {
    return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}

}  // namespace sb::fighters
