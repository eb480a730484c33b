// Linear blends with the factor kept within 0..1, so a long frame (a rate times a frame time above
// one) lands on the goal instead of overshooting it.
#pragma once

#include <algorithm>

namespace sb::fighters {

// A number or a vector from `from` towards `to` by `factor`, clamped to 0..1.
template <class V>
V lerpClamped(const V& from, const V& to, float factor) {
    return from + (to - from) * std::clamp(factor, 0.0f, 1.0f);
}

}  // namespace sb::fighters
