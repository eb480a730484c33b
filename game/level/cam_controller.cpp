/*
 * Writes the slow scale on activation and again every frame, so a change made elsewhere lasts only
 * until the next onFrame.
 */
#include "game/level/cam_controller.hpp"

#include "engine/core/world.hpp"

namespace sb::level {

void CamController::describe(TypeBuilder<CamController>&) {}

void CamController::onActivate() {
    world().setTimeScale(kTimeScale);
}

void CamController::onFrame() {
    world().setTimeScale(kTimeScale);
}

void CamController::onDeactivate() {
    world().setTimeScale(1.0f);
}

}  // namespace sb::level
