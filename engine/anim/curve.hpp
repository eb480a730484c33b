// Animation curves: keys with in and out tangents, evaluated as cubic Hermite segments. A curve is a
// field type of scene data (camera shakes, interface transitions) and the value track of clips.
#pragma once

#include <vector>

#include "engine/core/codec.hpp"

namespace sb {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

class Curve {
  public:
    Curve() = default;
    // Keys must be sorted by time; equal times make a step.
    explicit Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}
    // A straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);

    // The value at `time`; before the first key and after the last the end values hold. An empty
    // curve is 0 everywhere.
    float evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // Time of the last key (0 when empty).
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  private:
    std::vector<CurveKey> keys_;
};

// Scene data writes a curve as an array of keys, each [time, value] or [time, value, in, out], or as
// {"time": t, "value": v, "in": a, "out": b}. Times must not decrease.
template <>
struct Codec<Curve> {
    static void read(const json& j, Curve& out, ReadContext& ctx);
    static json write(const Curve& c);
};

}  // namespace sb
