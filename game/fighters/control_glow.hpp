// The look of an on-screen control under the thumb: faint while it rests, so the fight behind it
// shows through, and bright while a finger (or the key bound to it) holds it down.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"

namespace sb::fighters {

// Sets the alpha of the Image on its own object; the Image's colour keeps its tint.
class ControlGlow : public Component, public IPointerDownHandler, public IPointerUpHandler {
    REFLECT_TYPE(ControlGlow, Component)
  public:
    float restAlpha = 0.35f;
    float pressedAlpha = 0.9f;

    static void describe(TypeBuilder<ControlGlow>& t);
    void onActivate() override;
    // A control switched off under the thumb comes back at rest.
    void onDeactivate() override;
    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;

    bool isLit() const { return lit_; }

  private:
    void show(bool lit);

    bool lit_ = false;
};

}  // namespace sb::fighters
