/*
 * Decides when a transition's setUp runs. The first activation comes before the first frame and is
 * skipped; onFirstFrame does that set-up instead, and later activations go through onActivate.
 */
#include "game/decor/curve_transition.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace sb::decor {

void CurveTransition::describe(TypeBuilder<CurveTransition>& t) {
    t.field("curve", &CurveTransition::curve)
        .field("speed", &CurveTransition::speed)
        .field("targetToReach", &CurveTransition::targetToReach)
        .field("currentPosition", &CurveTransition::currentPosition)
        .field("incrementStep", &CurveTransition::incrementStep)
        .field("QuickSlideOnEnable", &CurveTransition::QuickSlideOnEnable)
        .field("quickSlideDistance", &CurveTransition::quickSlideDistance)
        .field("first_time", &CurveTransition::first_time);
}

void CurveTransition::onActivate() {
    // thisTransform is filled in by onFirstFrame, so setUp must not run from here before that. The
    // flag also keeps the first showing from being set up twice.
    if (!first_time) setUp(false);
}

void CurveTransition::onFirstFrame() {
    // Without a curve the blend factor is always 0: the transition would move only while time is stopped.
    if (curve.empty())
        Log::warning("DECOR", type().name() + " of \"" + object().path() +
                                  "\": no curve; it moves only while the game is paused");
    thisTransform = &transform();
    setUp(true);
    // Cleared last; from now on onActivate restarts the transition.
    first_time = false;
}

}  // namespace sb::decor
