// A fade-in transition of a raw image.
#pragma once

#include <glm/glm.hpp>

#include "game/decor/curve_transition.hpp"

namespace sb {

class RawImage;

}  // namespace sb

namespace sb::decor {

// Fades a raw image's alpha in. The first run goes from 0.5 to 1; later runs aim at 255, so the
// image turns opaque almost at once.
class curve_fadeout : public CurveTransition {
    REFLECT_TYPE(curve_fadeout, CurveTransition)
  public:
    static void describe(TypeBuilder<curve_fadeout>& t);

    glm::vec4 initial_color{1.0f};
    glm::vec4 target_color{1.0f};
    Ref<RawImage> this_image;

  protected:
    void setUp(bool firstRun) override;
    void onFrame() override;
};

}  // namespace sb::decor
