/*
 * Evaluates a curve of keys as cubic Hermite segments and converts it to and from JSON. Reading
 * works down from the array to each key and number, reporting problems to the context on the way,
 * and replaces the target curve only when nothing failed. Evaluation relies on the time order that
 * reading enforces.
 */
#include "engine/anim/curve.hpp"

#include <algorithm>
#include <cmath>

namespace sb {

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Equal slopes at both ends reduce the cubic to a straight line: (0, 0) to (2, 1) gives 0.5.
    // Equal times get slope 0 instead of a division by zero.
    const float slope = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`; the segment is [next - 1, next).
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    // The early returns leave a time between the first and last keys, so both neighbours exist.
    // Where keys share a time, the segment starts at the last of them, which makes a step.
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are value per unit of time, while s runs from 0 to 1, hence the factor span. For
    // the line (0, 0) to (2, 1) at time 1, s is 0.5 and the terms are 0 + 0.125 + 0.5 - 0.125 =
    // 0.5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

namespace {

bool readNumber(const json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.error("expected a number, got " + describeJson(j));
        return false;
    }
    out = j.get<float>();
    // A valid JSON number such as 1e39 can still be too large for a float.
    if (!std::isfinite(out)) {
        ctx.error("expected a finite number");
        return false;
    }
    return true;
}

bool readKey(const json& j, CurveKey& key, ReadContext& ctx) {
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) {
            ctx.error("expected a key [time, value] or [time, value, in, out], got " + describeJson(j));
            return false;
        }
        float* parts[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.enter(i);
            // The call stands left of && so that later elements are still read and reported after
            // a bad one.
            ok = readNumber(j[i], *parts[i], ctx) && ok;
        }
        return ok;
    }
    if (j.is_object()) {
        bool ok = true;
        bool hasTime = false, hasValue = false;
        for (const auto& [name, v] : j.items()) {
            auto scope = ctx.enter(name);
            if (name == "time") {
                ok = readNumber(v, key.time, ctx) && ok;
                hasTime = true;
            } else if (name == "value") {
                ok = readNumber(v, key.value, ctx) && ok;
                hasValue = true;
            } else if (name == "in") {
                ok = readNumber(v, key.inTangent, ctx) && ok;
            } else if (name == "out") {
                ok = readNumber(v, key.outTangent, ctx) && ok;
            } else {
                ctx.error("a curve key has no field \"" + name + "\" (time, value, in, out)");
                ok = false;
            }
        }
        if (!hasTime || !hasValue) {
            ctx.error("a curve key needs \"time\" and \"value\"");
            ok = false;
        }
        return ok;
    }
    ctx.error("expected a curve key, got " + describeJson(j));
    return false;
}

}  // namespace

void Codec<Curve>::read(const json& j, Curve& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.error("expected an array of curve keys, got " + describeJson(j));
    std::vector<CurveKey> keys;
    keys.reserve(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.enter(i);
        CurveKey key;
        if (!readKey(j[i], key, ctx)) {
            ok = false;
            continue;
        }
        // Equal times pass, as a step needs them. An out-of-order key is still appended, so the
        // next is compared with it: times 0, 2, 1, 1.5 report only the third.
        if (!keys.empty() && key.time < keys.back().time) {
            ctx.error("key times must not decrease (" + std::to_string(key.time) + " after " +
                      std::to_string(keys.back().time) + ")");
            ok = false;
        }
        keys.push_back(key);
    }
    if (ok) out = Curve(std::move(keys));
}

json Codec<Curve>::write(const Curve& c) {
    json a = json::array();
    for (const auto& k : c.keys()) a.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return a;
}

}  // namespace sb
