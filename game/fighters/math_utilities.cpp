/*
 * Shapes the blend factor with a curve, then leaves clamping and blending to lerpClamped.
 */
#include "game/fighters/math_utilities.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/fighters/lerp_clamped.hpp"

namespace sb::fighters {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;

}  // namespace

float MathUtilities::Sinerp(float start, float end, float value) {
    return lerpClamped(start, end, std::sin(value * kHalfPi));
}

float MathUtilities::Coserp(float start, float end, float value) {
    return lerpClamped(start, end, 1.0f - std::cos(value * kHalfPi));
}

// At 0.25 the factor is 0.0625 · 2.5 = 0.156. Keep value within 0..1: 2 gives -4, clamped to 0,
// which is start again.
float MathUtilities::CoSinLerp(float start, float end, float value) {
    return lerpClamped(start, end, value * value * (3.0f - 2.0f * value));
}

}  // namespace sb::fighters
