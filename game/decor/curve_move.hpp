// A slide-in transition.
#pragma once

#include <vector>

#include "game/decor/curve_transition.hpp"

namespace sb::decor {

// Slides in from `quickSlideDistance` (own axes) to where the object stood when created; shows the
// follow-up objects at 40 % of the way.
class curveMove : public CurveTransition {
    REFLECT_TYPE(curveMove, CurveTransition)
  public:
    static void describe(TypeBuilder<curveMove>& t);

    std::vector<Ref<SceneObject>> next_obj;
    bool once = false;

  protected:
    void onCreate() override;
    void setUp(bool firstRun) override;
    void onFrame() override;
};

}  // namespace sb::decor
