/*
 * Keeps a copy of each collider's bounds in one of two lists: narrow ones sorted by low x, wide
 * ones unsorted. The copies go stale as colliders move, until refresh re-reads them and restores
 * the order. A query relies on that order and on maxWidth_ to decide where its scan may start.
 */
#include "engine/physics/broadphase.hpp"

#include "engine/physics/collider.hpp"

namespace sb {
namespace {

// Equal low x falls back to the id, so the order does not depend on insertion history.
bool before(const Aabb& a, uint32_t idA, const Aabb& b, uint32_t idB) {
    return a.min.x < b.min.x || (a.min.x == b.min.x && idA < idB);
}

}  // namespace

void Broadphase::insertSorted(const Proxy& p) {
    auto at = std::lower_bound(sorted_.begin(), sorted_.end(), p, [](const Proxy& x, const Proxy& y) {
        return before(x.box, x.collider->id(), y.box, y.collider->id());
    });
    sorted_.insert(at, p);
    // Must never be less than the widest sorted box, or queries would miss overlaps. With
    // maxWidth_ 3 and a query starting at x 10, the scan begins at 7, since anything starting
    // lower ends before 10. Removal leaves it too large, which only lengthens the scan.
    maxWidth_ = std::max(maxWidth_, p.box.max.x - p.box.min.x);
}

void Broadphase::add(Collider& collider) {
    const Proxy p{collider.aabb(), &collider};
    if (isWide(p.box))
        wide_.push_back(p);
    else
        insertSorted(p);
}

void Broadphase::remove(Collider& collider) {
    // Matches by pointer, not by a search on x, because the collider's bounds may have changed
    // since its box was stored.
    auto match = [&](const Proxy& p) { return p.collider == &collider; };
    auto it = std::find_if(sorted_.begin(), sorted_.end(), match);
    if (it != sorted_.end()) {
        sorted_.erase(it);
        return;
    }
    auto w = std::find_if(wide_.begin(), wide_.end(), match);
    if (w != wide_.end()) wide_.erase(w);
}

void Broadphase::refresh() {
    bool moved = false;
    for (Proxy& p : sorted_) {
        p.box = p.collider->aabb();
        moved |= isWide(p.box);
    }
    for (Proxy& p : wide_) {
        p.box = p.collider->aabb();
        moved |= !isWide(p.box);
    }
    if (moved) {  // a collider changed size class: rare, so a plain rebuild
        std::vector<Proxy> all;
        all.swap(sorted_);
        all.insert(all.end(), wide_.begin(), wide_.end());
        wide_.clear();
        for (const Proxy& p : all) {
            if (isWide(p.box))
                wide_.push_back(p);
            else
                sorted_.push_back(p);
        }
    }
    // Insertion sort: frame to frame the order barely changes.
    for (size_t i = 1; i < sorted_.size(); ++i) {
        // Copied out because the shifts below overwrite its slot. For low x values 1, 4, 3, the 4
        // moves right and the 3 lands between.
        const Proxy p = sorted_[i];
        size_t j = i;
        while (j > 0 && before(p.box, p.collider->id(), sorted_[j - 1].box, sorted_[j - 1].collider->id())) {
            sorted_[j] = sorted_[j - 1];
            --j;
        }
        sorted_[j] = p;
    }
    // Recomputed from zero so it can shrink again after a wide box narrows or leaves.
    maxWidth_ = 0.0f;
    for (const Proxy& p : sorted_) maxWidth_ = std::max(maxWidth_, p.box.max.x - p.box.min.x);
}

}  // namespace sb
