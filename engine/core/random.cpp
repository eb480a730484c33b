#include "engine/core/random.hpp"

#include "engine/core/process_state.hpp"

namespace sb {
namespace {

// xoshiro256** seeded through splitmix64.
struct Xoshiro {
    uint64_t s[4]{};
    uint64_t seedValue = 1;

    static uint64_t splitmix(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    void seed(uint64_t v) {
        seedValue = v;
        uint64_t x = v;
        for (auto& word : s) word = splitmix(x);
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        const uint64_t result = rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Xoshiro& engine() {
    static Xoshiro e = [] {
        Xoshiro x;
        x.seed(1);
        return x;
    }();
    return e;
}

// A new World starts from the last seed asked for, so a run is repeatable from its first frame.
const bool registered = ProcessState::onReset([] { engine().seed(engine().seedValue); });

}  // namespace

void Random::seed(uint64_t seed) {
    engine().seed(seed);
}
uint64_t Random::currentSeed() {
    return engine().seedValue;
}
uint64_t Random::next() {
    return engine().next();
}

int Random::range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    // Rejection sampling keeps the distribution exactly uniform.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do r = engine().next();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 gives both 0 and 1 exactly.
    const uint32_t bits = static_cast<uint32_t>(engine().next() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

}  // namespace sb
