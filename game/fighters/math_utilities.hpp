// The fighters' easing helpers.
#pragma once

namespace sb::fighters {

// Easing between two values; each clamps its interpolation factor to 0..1.
struct MathUtilities {
    // Eases out: factor sin(value·π/2).
    static float Sinerp(float start, float end, float value);
    // Eases in: factor 1 − cos(value·π/2).
    static float Coserp(float start, float end, float value);
    // Eases in and out: factor value²·(3 − 2·value).
    static float CoSinLerp(float start, float end, float value);
};

}  // namespace sb::fighters
