// The game's one random engine, seeded from the command line. Integers are drawn from a lower bound
// up to an excluded upper bound; floats include both ends. The generator and the range mapping are
// our own so that every host and compiler produces the same sequence for the same seed.
#pragma once

#include <cstdint>

namespace sb {

class Random {
  public:
    static void seed(uint64_t seed);
    static uint64_t currentSeed();
    // Uniform integer in [lo, hiExclusive); returns lo when the range is empty.
    static int range(int lo, int hiExclusive);
    // Uniform float in [lo, hi], both ends included.
    static float range(float lo, float hi);
    // Uniform float in [0, 1].
    static float value();
    static uint64_t next();
};

}  // namespace sb
