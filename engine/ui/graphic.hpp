// Graphic: what every visible interface element shares, its colour (with alpha) and whether it is a
// touch target. Images, raw images and texts derive from it; the event system hits only graphics
// whose touch-target flag is on.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace sb {

class Graphic : public Component {
    REFLECT_TYPE(Graphic, Component)
  public:
    static void describe(TypeBuilder<Graphic>& t);

    // Red, green, blue, alpha, nominally 0..1; values beyond are kept (a fade may overshoot).
    glm::vec4 color{1.0f};
    // Off: touches pass through to whatever lies below.
    bool raycastTarget = true;

    void setAlpha(float alpha) { color.a = alpha; }
    void setRaycastTarget(bool on) { raycastTarget = on; }

  protected:
    Graphic() = default;
};

}  // namespace sb
