// A slide-in transition that switches its object off at the end.
#pragma once

#include "game/decor/curve_transition.hpp"

namespace sb::decor {

// Slides in from `quickSlideDistance` to where the object stood at activation, then switches the
// object off.
class curve_move_disable : public CurveTransition {
    REFLECT_TYPE(curve_move_disable, CurveTransition)
  public:
    static void describe(TypeBuilder<curve_move_disable>& t);

  protected:
    void setUp(bool firstRun) override;
    void onFrame() override;
};

}  // namespace sb::decor
