// Sort-and-sweep broadphase along x, which suits a long street strip: colliders sorted by the low x
// of their bounds, so a query visits only what lies in its x range. Very wide colliders (floors,
// walls along the strip, area volumes) sit in a short list of their own that every query checks.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/physics/shape.hpp"

namespace sb {

class Collider;

class Broadphase {
  public:
    static constexpr float kWideExtent = 16.0f;  // width along x above which a collider is "wide"

    void add(Collider& collider);
    void remove(Collider& collider);
    // Re-reads every collider's bounds and restores the order (nearly sorted: insertion sort).
    void refresh();
    size_t size() const { return sorted_.size() + wide_.size(); }

    // Calls fn(Collider&) for each collider whose bounds overlap `box`, until fn returns false.
    template <class Fn>
    void query(const Aabb& box, Fn&& fn) const {
        auto first = std::lower_bound(sorted_.begin(), sorted_.end(), box.min.x - maxWidth_,
                                      [](const Proxy& p, float x) { return p.box.min.x < x; });
        for (auto it = first; it != sorted_.end() && it->box.min.x <= box.max.x; ++it)
            if (it->box.overlaps(box) && !fn(*it->collider)) return;
        for (const Proxy& p : wide_)
            if (p.box.overlaps(box) && !fn(*p.collider)) return;
    }

  private:
    struct Proxy {
        Aabb box;
        Collider* collider;
    };
    static bool isWide(const Aabb& box) { return box.max.x - box.min.x > kWideExtent; }
    void insertSorted(const Proxy& p);

    std::vector<Proxy> sorted_;
    std::vector<Proxy> wide_;
    float maxWidth_ = 0.0f;  // widest collider in sorted_
};

}  // namespace sb
