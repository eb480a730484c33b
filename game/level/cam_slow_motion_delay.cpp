#include "game/level/cam_slow_motion_delay.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/level/game_settings.hpp"

namespace sb::level {

namespace {

constexpr const char* kSlowMotion = "SlowMotion";

}  // namespace

void CamSlowMotionDelay::describe(TypeBuilder<CamSlowMotionDelay>& t) {
    t.field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale)
        .op("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay)
        .op("End_Anim", &CamSlowMotionDelay::End_Anim);
}

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    // The restoring routine could not run on an inactive object: the game would stay slowed.
    if (!object().activeInHierarchy()) return;
    stopRoutine(kSlowMotion);
    world().setTimeScale(slowMotionTimeScale);
    startRoutine(kSlowMotion, slowMotion(duration));
}

Routine CamSlowMotionDelay::slowMotion(float duration) {
    // Real time: the slowed game clock would stretch the wait.
    co_await realSeconds(duration);
    world().setTimeScale(GameSettings::timeScaleOf(world().resources()));
}

bool CamSlowMotionDelay::isSlowMotionRunning() const {
    return isRoutineRunning(kSlowMotion);
}

void CamSlowMotionDelay::onDeactivate() {
    // Switching the component off alone leaves its routine running; deactivation stops it.
    if (object().activeInHierarchy() || !isSlowMotionRunning()) return;
    stopRoutine(kSlowMotion);
    if (world().timeScale() == slowMotionTimeScale)
        world().setTimeScale(GameSettings::timeScaleOf(world().resources()));
}

void CamSlowMotionDelay::End_Anim() {
    if (auto* animator = getComponent<Animator>()) animator->setEnabled(false);
}

}  // namespace sb::level
