/*
 * Tints the shapes on and below its object for a moment. flash() gathers the renderers into lit_,
 * colours their overlays and schedules end(), which clears the overlays and empties the list.
 * Deactivation calls end() too, so a body switched off in mid-flash does not keep its tint.
 */
#include "game/fighters/hit_flash.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb::fighters {

namespace {

// Appends without looking for duplicates, so the caller passes an empty list.
void collectShapes(SceneObject& o, std::vector<Ref<ShapeRenderer>>& out) {
    for (ShapeRenderer* r : o.getComponents<ShapeRenderer>()) out.emplace_back(r);
    for (size_t i = 0; i < o.childCount(); ++i) collectShapes(o.child(i), out);
}

}  // namespace

void HitFlash::describe(TypeBuilder<HitFlash>& t) {
    t.field("color", &HitFlash::color)
        .field("seconds", &HitFlash::seconds)
        .op("flash", &HitFlash::flash)
        .op("end", &HitFlash::end);
}

void HitFlash::onCreate() {
    if (seconds < 0.0f) {
        Log::warning("FIGHTERS", "HitFlash of \"" + object().path() +
                                     "\": seconds must not be below 0, got " + std::to_string(seconds) +
                                     "; the body does not flash");
        seconds = 0.0f;
    }
    if (color.a < 0.0f || color.a > 1.0f) {
        const float kept = std::clamp(color.a, 0.0f, 1.0f);
        Log::warning("FIGHTERS", "HitFlash of \"" + object().path() + "\": the colour's alpha " +
                                     std::to_string(color.a) + " is outside 0..1; using " +
                                     std::to_string(kept));
        color.a = kept;
    }
}

void HitFlash::flash() {
    if (seconds <= 0.0f) return;
    // A hit during a flash restarts the time: with 0.1 s, hits at 0 and 0.06 s end the tint at
    // 0.16 s, because the first pending end is cancelled.
    end();
    collectShapes(object(), lit_);
    for (const Ref<ShapeRenderer>& ref : lit_)
        if (ShapeRenderer* r = ref.get()) r->overlay = color;
    schedule("end", seconds);
}

void HitFlash::onDeactivate() {
    end();
}

void HitFlash::end() {
    cancelScheduled("end");
    // Zero alpha is enough to remove the tint; renderers destroyed meanwhile read null and are
    // skipped.
    for (const Ref<ShapeRenderer>& ref : lit_)
        if (ShapeRenderer* r = ref.get()) r->overlay.a = 0.0f;
    lit_.clear();
}

}  // namespace sb::fighters
