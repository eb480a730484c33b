// Slider: a value between a minimum and a maximum, set by pressing or dragging along the slider and
// by direction keys while selected; it stretches its fill rectangle and places its handle to match
// and tells its bindings the new value.
#pragma once

#include "engine/core/codec.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_action.hpp"

namespace sb {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<std::string_view, SliderDirection> values[] = {
        {"LeftToRight", SliderDirection::LeftToRight},
        {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop},
        {"TopToBottom", SliderDirection::TopToBottom}};
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    REFLECT_TYPE(Slider, Selectable)
  public:
    static void describe(TypeBuilder<Slider>& t);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    UiFloatEvent onValueChanged;

    void onCreate() override;

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); tells the bindings when the value changed.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // The value as a fraction of the range.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void onPointerDown(PointerEvent& event) override;
    void onInitializePotentialDrag(PointerEvent& event) override { event.useDragThreshold = false; }
    void onDrag(PointerEvent& event) override;
    void onMove(AxisEvent& event) override;

  private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void showValue();
    void followPointer(const PointerEvent& event);
    bool horizontal() const;
    bool reversed() const;

    float value_ = 0.0f;
};

}  // namespace sb
