/*
 * Turns drags into movement of a content rectangle, then settles, clamps or coasts it frame by
 * frame. A press clears the velocity, the start of a drag records where pointer and content were,
 * and each drag event places the content relative to that record. While the drag lasts, the frame
 * hook only samples the speed, which becomes the coasting speed after release. Edges are judged in
 * the view's local space, while the resulting shifts are added to the content's anchored position,
 * so the two spaces need matching axes and scale.
 */
#include "engine/ui/scroll_view.hpp"

#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {

void ScrollView::describe(TypeBuilder<ScrollView>& t) {
    t.field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("movementType", &ScrollView::movementType)
        .field("elasticity", &ScrollView::elasticity)
        .field("inertia", &ScrollView::inertia)
        .field("decelerationRate", &ScrollView::decelerationRate)
        .field("onValueChanged", &ScrollView::onValueChanged)
        .op("setHorizontalNormalizedPosition", &ScrollView::setHorizontalNormalizedPosition)
        .op("setVerticalNormalizedPosition", &ScrollView::setVerticalNormalizedPosition)
        .op("stopMovement", &ScrollView::stopMovement)
        .implements<IInitializePotentialDragHandler>()
        .implements<IBeginDragHandler>()
        .implements<IDragHandler>()
        .implements<IEndDragHandler>();
}

namespace {
// How far past an edge a pull shows: less and less the further it goes.
float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Approaches the view size but never reaches it, and keeps the sign of the pull. With a view
    // of 100, a pull of 100 shows about 35 and a pull of 1000 about 85.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollView::viewRect() {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

// On false both outputs are left untouched. The content's corners go through world space, so a
// scaled or rotated content is measured by its bounding box along the view's axes.
bool ScrollView::measure(Bounds& view, Bounds& contentBounds) {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    const UiRect vr = v->rect();
    view = {vr.min, vr.max()};
    glm::vec3 corners[4];
    c->worldCorners(corners);
    const Transform& vt = v->transform();
    glm::vec2 lo = glm::vec2(vt.inverseTransformPoint(corners[0]));
    glm::vec2 hi = lo;
    for (const auto& corner : corners) {
        const glm::vec2 p = glm::vec2(vt.inverseTransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view behaves as if it were the view's size, grown about its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 0..100 and content at 70..100 with pivot 1, 70 is missing and all of it
        // goes below, giving 0..100. A short list pinned to the top therefore counts as being at
        // rest.
        const float missing = (view.max[axis] - view.min[axis]) - (hi[axis] - lo[axis]);
        if (missing > 0.0f) {
            lo[axis] -= missing * c->pivot[axis];
            hi[axis] += missing * (1.0f - c->pivot[axis]);
        }
    }
    contentBounds = {lo, hi};
    return true;
}

glm::vec2 ScrollView::offsetFor(const glm::vec2& delta) {
    glm::vec2 offset(0.0f);
    if (movementType == ScrollMovement::Unrestricted) return offset;
    Bounds view, bounds;
    if (!measure(view, bounds)) return offset;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float lo = bounds.min[axis] + delta[axis];
        const float hi = bounds.max[axis] + delta[axis];
        const float minOffset = view.min[axis] - lo;
        const float maxOffset = view.max[axis] - hi;
        // A negative minOffset means a gap at the low edge: bounds 10..210 in a view 0..100 give
        // -10. A positive maxOffset means a gap at the high edge: bounds -130..70 give 30. The
        // small tolerance keeps rounding from counting as a gap.
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

// Takes the position by value so that a disabled axis can be overwritten with its current
// coordinate.
void ScrollView::moveContentTo(glm::vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    // The frame hook calls this even when nothing moves, so without this test the listeners would
    // be called on idle frames too.
    if (position == c->anchoredPosition) return;
    c->setAnchoredPosition(position);
    onValueChanged.invoke();
}

void ScrollView::onInitializePotentialDrag(PointerEvent&) {
    velocity_ = glm::vec2(0.0f);
}

void ScrollView::onBeginDrag(PointerEvent& event) {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    // The press position is used rather than the current one, so the distance covered before the
    // drag was recognised counts as well.
    if (!v || !c || !v->screenToLocalPoint(event.pressPosition, pointerStart_)) return;
    // Layout first adopts any move made directly on the transform; otherwise the drag would start
    // from an outdated anchored position.
    c->layOutFromRoot();
    contentStart_ = c->anchoredPosition;
    previousPosition_ = contentStart_;
    dragging_ = true;
}

void ScrollView::onDrag(PointerEvent& event) {
    if (!dragging_) return;
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    glm::vec2 local;
    if (!v || !c || !v->screenToLocalPoint(event.position, local)) return;
    c->layOutFromRoot();
    // Computed from the start of the drag rather than added up per event, so rounding and edge
    // corrections do not accumulate.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    // The bounds are measured where the content is now, so the correction is asked for the step
    // from there. If a pull puts it 30 past an edge of a 100 wide view, the offset takes it back
    // to the edge and the elastic part then lets about 14 show.
    const glm::vec2 offset = offsetFor(position - c->anchoredPosition);
    position += offset;
    if (movementType == ScrollMovement::Elastic) {
        Bounds view, bounds;
        if (measure(view, bounds)) {
            for (int axis = 0; axis < 2; ++axis)
                if (offset[axis] != 0.0f) position[axis] -= rubberDelta(offset[axis], view.size()[axis]);
        }
    }
    moveContentTo(position);
}

void ScrollView::onEndDrag(PointerEvent&) {
    dragging_ = false;
}

void ScrollView::onFrame() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = clock().realFrameTime;
    if (dt <= 0.0f) return;
    c->layOutFromRoot();
    if (dragging_) {
        // The flick speed, smoothed over the last frames of the drag.
        const glm::vec2 now = c->anchoredPosition;
        const glm::vec2 measured = (now - previousPosition_) / dt;
        // At 0.02 s per frame the speed moves a fifth of the way to the new sample; the cap keeps
        // a frame longer than 0.1 s from overshooting it. Holding the pointer still lets the speed
        // die away, so a late release does not fling the content.
        velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10.0f);
        previousPosition_ = now;
        return;
    }
    const glm::vec2 offset = offsetFor(glm::vec2(0.0f));
    glm::vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        if (offset[axis] != 0.0f && movementType == ScrollMovement::Elastic) {
            // About 5% of the distance is left after `elasticity` seconds, whatever the frame
            // rate. Zero or less snaps back at once.
            const float settle = elasticity > 0.0f ? 1.0f - std::exp(-dt * 3.0f / elasticity) : 1.0f;
            position[axis] += offset[axis] * settle;
            // An exponential approach never quite arrives, so the last half unit is covered in one
            // step.
            if (std::abs(offset[axis]) * (1.0f - settle) < 0.5f)
                position[axis] += offset[axis] * (1.0f - settle);
            velocity_[axis] = 0.0f;
        } else if (offset[axis] != 0.0f && movementType == ScrollMovement::Clamped) {
            position[axis] += offset[axis];
            velocity_[axis] = 0.0f;
        } else if (inertia) {
            // Raising the rate to the frame time makes coasting independent of the frame rate: at
            // 0.135, a speed of 1000 falls to 135 after one second.
            velocity_[axis] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
            position[axis] += velocity_[axis] * dt;
        } else {
            velocity_[axis] = 0.0f;
        }
    }
    // The coasting step above may have crossed an edge, so the new position is corrected before it
    // is shown.
    if (movementType == ScrollMovement::Clamped) position += offsetFor(position - c->anchoredPosition);
    moveContentTo(position);
}

glm::vec2 ScrollView::normalizedPosition() {
    Bounds view, bounds;
    if (!measure(view, bounds)) return glm::vec2(0.0f);
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 0..100 and bounds of -50..250 the spare length is 200 and the result 50 /
        // 200 = 0.25. Without spare length there is nothing to divide by, so the axis reports just
        // one end or the other.
        const float spare = bounds.size()[axis] - view.size()[axis];
        if (spare <= 0.0f)
            out[axis] = view.min[axis] > bounds.min[axis] ? 1.0f : 0.0f;
        else
            out[axis] = (view.min[axis] - bounds.min[axis]) / spare;
    }
    return out;
}

void ScrollView::setNormalizedPosition(const glm::vec2& position) {
    Bounds view, bounds;
    RectTransform* c = content.get();
    if (!c || !measure(view, bounds)) return;
    glm::vec2 target = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = bounds.size()[axis] - view.size()[axis];
        // The inverse of the reading above: 0.25 of a spare 200 puts the content's low edge 50
        // below the view's. Values outside 0..1 are not clamped here.
        const float wantedMin = view.min[axis] - position[axis] * spare;
        target[axis] += wantedMin - bounds.min[axis];
    }
    // Leftover speed would carry the content away from the requested place.
    velocity_ = glm::vec2(0.0f);
    moveContentTo(target);
}

void ScrollView::setHorizontalNormalizedPosition(float x) {
    // The other axis is read back and passed in again, so it stays where it is.
    setNormalizedPosition({x, normalizedPosition().y});
}
void ScrollView::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

}  // namespace sb
