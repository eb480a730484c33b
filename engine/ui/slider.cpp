/*
 * Keeps one number between two bounds and shows it through the anchors of the fill and handle
 * rectangles. Presses and drags become a fraction of the track in followPointer, direction keys
 * become a step in onMove, and both end in set, which clamps, stores, redraws and then notifies.
 * The four directions differ only by an axis and a reversed flag, so the same arithmetic serves
 * them all.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"

namespace sb {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("setValue", &Slider::setValue)
        .implements<IDragHandler>()
        .implements<IInitializePotentialDragHandler>();
}

// Loading writes value_ straight through its field, past set, so it is clamped and drawn here; no
// event fires.
void Slider::onCreate() {
    value_ = clampValue(value_);
    showValue();
}

bool Slider::horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::clampValue(float v) const {
    // std::clamp needs the lower bound first, so the bounds are sorted for a slider whose minimum
    // exceeds its maximum.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero below. With bounds 10 to 0 and value 7, the differences
    // give -3 / -10 = 0.3.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) {
    setValue(minValue + (maxValue - minValue) * fraction);
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    // Compared after clamping, so dragging on past an end notifies nobody again, and a listener
    // that sets the same value back stops here.
    if (v == value_) return;
    value_ = v;
    showValue();
    if (notify) onValueChanged.invoke(Value(value_));
}

void Slider::showValue() {
    const int axis = horizontal() ? 0 : 1;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // With n = 0.3 the fill spans 0 to 0.3 along the axis, or 0.7 to 1 when reversed; across
        // the axis it keeps the full 0 to 1.
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reversed())
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed() ? 1.0f - n : n;
        handle->setAnchors(lo, hi);
    }
}

void Slider::followPointer(const PointerEvent& event) {
    // The track is the rectangle the fill or the handle moves in, else the slider's own.
    RectTransform* track = nullptr;
    for (RectTransform* part : {fillRect.get(), handleRect.get()}) {
        if (part && part->object().parent()) {
            track = part->object().parent()->getComponent<RectTransform>();
            if (track) break;
        }
    }
    if (!track) track = getComponent<RectTransform>();
    if (!track) return;
    glm::vec2 local;
    if (!track->screenToLocalPoint(event.position, local)) return;
    const UiRect r = track->rect();
    const int axis = horizontal() ? 0 : 1;
    if (r.size[axis] <= 0.0f) return;
    // On a track starting at -50 and 200 long, local 100 gives 150 / 200 = 0.75, or 0.25 when
    // reversed.
    float fraction = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    if (reversed()) fraction = 1.0f - fraction;
    setNormalizedValue(fraction);
}

void Slider::onPointerDown(PointerEvent& event) {
    Selectable::onPointerDown(event);
    if (isInteractable()) followPointer(event);
}

void Slider::onDrag(PointerEvent& event) {
    if (isInteractable()) followPointer(event);
}

void Slider::onMove(AxisEvent& event) {
    if (!isInteractable()) return Selectable::onMove(event);
    const bool alongAxis =
        horizontal() ? (event.direction == MoveDirection::Left || event.direction == MoveDirection::Right)
                     : (event.direction == MoveDirection::Up || event.direction == MoveDirection::Down);
    if (!alongAxis) return Selectable::onMove(event);
    const bool increase = event.direction == MoveDirection::Right || event.direction == MoveDirection::Up;
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    // Reversing flips the keys: Left on a RightToLeft slider has increase false and reversed true,
    // so the step is added.
    setValue(value_ + ((increase != reversed()) ? step : -step));
}

}  // namespace sb
