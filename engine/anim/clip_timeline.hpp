// Walking a clip's timeline between two play times (seconds since the clip started, loops counted):
// which events fall in the interval, in order and across loop ends, and how far the root moved.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_clip.hpp"

namespace sb::timeline {

// Where in the clip a play time lands: looping clips wrap, others hold their last frame.
inline float clipTime(const AnimClip& clip, double playTime) {
    if (!clip.loop) return static_cast<float>(std::min(playTime, static_cast<double>(clip.length)));
    const double wrapped = std::fmod(playTime, static_cast<double>(clip.length));
    return static_cast<float>(wrapped < 0.0 ? wrapped + clip.length : wrapped);
}

// Calls fn(event index) for every event whose play time lies in (from, to] — [from, to] when
// `includeFrom` (a state just entered fires its events at time 0) — in time order.
template <class Fn>
void forEachEvent(const AnimClip& clip, double from, double to, bool includeFrom, Fn&& fn) {
    if (clip.events.empty() || to < from) return;
    const double length = clip.length;
    auto inRange = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    if (!clip.loop) {
        for (size_t i = 0; i < clip.events.size(); ++i)
            if (inRange(clip.events[i].time)) fn(i);
        return;
    }
    // An event at the very end of a loop comes before the next loop's events at 0.
    constexpr double kMaxLoopsPerStep = 1000.0;
    const double first = std::max(std::floor(from / length) - 1.0, 0.0);
    const double last = std::min(std::floor(to / length), first + kMaxLoopsPerStep);
    for (double k = first; k <= last; k += 1.0)
        for (size_t i = 0; i < clip.events.size(); ++i)
            if (inRange(k * length + clip.events[i].time)) fn(i);
}

// Root displacement between two play times.
inline glm::vec3 rootMotion(const AnimClip& clip, double from, double to) {
    if (clip.rootMotion.empty() || to <= from) return glm::vec3(0.0f);
    if (!clip.loop) return clip.rootMotionBetween(clipTime(clip, from), clipTime(clip, to));
    const double length = clip.length;
    const double loopsFrom = std::floor(from / length), loopsTo = std::floor(to / length);
    const float a = clipTime(clip, from), b = clipTime(clip, to);
    if (loopsFrom == loopsTo) return clip.rootMotionBetween(a, b);
    const double whole = loopsTo - loopsFrom - 1.0;
    return clip.rootMotionBetween(a, clip.length) + static_cast<float>(whole) * clip.rootMotionPerLoop() +
           clip.rootMotionBetween(0.0f, b);
}

}  // namespace sb::timeline
