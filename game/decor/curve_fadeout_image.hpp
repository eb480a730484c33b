// A fade transition of a sprite image.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "game/decor/curve_transition.hpp"

namespace sb {

class Image;

}  // namespace sb

namespace sb::decor {

// Fades a sprite image's alpha from `initial_offset` to `final_offset`; at the end it may switch its
// object off and shows the follow-up objects.
class curve_fadeout_image : public CurveTransition {
    REFLECT_TYPE(curve_fadeout_image, CurveTransition)
  public:
    static void describe(TypeBuilder<curve_fadeout_image>& t);

    glm::vec4 initial_color{1.0f};
    glm::vec4 target_color{1.0f};
    Ref<Image> this_image;
    float initial_offset = 0.5f;
    float final_offset = 1.0f;
    bool should_disable = false;
    std::vector<Ref<SceneObject>> next_obj;
    bool once = false;

  protected:
    void setUp(bool firstRun) override;
    void onFrame() override;
};

}  // namespace sb::decor
