/*
 * Runs a showroom fighter along x to a target and turns it back to the camera on arrival. run_to
 * sets the target and startRunning raises is_running, which lets onFrame move the model until it
 * is close enough. Activation resets the run, so run_to has to follow it.
 */
#include "game/selection/character_selection_player_movement.hpp"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_body.hpp"

namespace sb::selection {

namespace {

// The model's front is its local -x: a quarter turn faces it towards the camera (+z), a half turn
// to +x, none to -x.
constexpr float kFacingCamera = 90.0f;
constexpr float kArrived = 0.2f;
constexpr int kCheckEveryFrames = 5;
constexpr const char* kRun = "run";

glm::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

void character_selection_player_movement::describe(TypeBuilder<character_selection_player_movement>& t) {
    t.field("is_running", &character_selection_player_movement::is_running)
        .field("target", &character_selection_player_movement::target)
        .field("target_intial", &character_selection_player_movement::target_intial)
        .field("counter", &character_selection_player_movement::counter)
        .field("speed", &character_selection_player_movement::speed)
        .field("next_or_pre", &character_selection_player_movement::next_or_pre)
        .field("animator", &character_selection_player_movement::animator)
        .op("run_away_next", &character_selection_player_movement::run_away_next)
        .op("run_away_previous", &character_selection_player_movement::run_away_previous)
        .op("run_to", &character_selection_player_movement::run_to);
}

void character_selection_player_movement::onActivate() {
    if (!animator)
        for (size_t i = 0; i < object().childCount() && !animator; ++i)
            animator = object().child(i).getComponent<Animator>();
    // A model switched off in mid-run would otherwise carry on towards its old target when shown
    // again.
    is_running = false;
    transform().setRotation(yaw(kFacingCamera));
}

void character_selection_player_movement::startRunning() {
    // Restarting the count makes the first regular arrival check fall on the fifth frame of the
    // new run.
    counter = 0;
    is_running = true;
    if (animator) animator->setBool(kRun, true);
}

void character_selection_player_movement::run_away_next() {
    next_or_pre = true;
    startRunning();
}

void character_selection_player_movement::run_away_previous() {
    next_or_pre = false;
    startRunning();
}

void character_selection_player_movement::run_to(SceneObject* to) {
    target = to;
    // True when the target lies to the right or at the same x; a null target leaves the earlier
    // value.
    if (to) next_or_pre = to->transform().position().x >= transform().position().x;
    startRunning();
}

void character_selection_player_movement::faceAlong(float dx) {
    transform().setRotation(yaw(dx >= 0.0f ? 180.0f : 0.0f));
}

void character_selection_player_movement::onFrame() {
    if (!is_running || !target) return;
    const glm::vec3 here = transform().position();
    const float dx = target->transform().position().x - here.x;
    const float step = speed * clock().frameTime;
    faceAlong(dx);
    glm::vec3 next = here;
    // The last step is cut to the remaining distance so the model cannot overshoot. At speed 5 and
    // a frame time of 0.02 the step is 0.1: with dx at -3 x changes by -0.1, with dx at 0.05 it
    // changes by 0.05.
    next.x += std::fabs(dx) <= step ? dx : std::copysign(step, dx);
    if (auto* body = getComponent<PhysicsBody>())
        body->movePosition(next);
    else
        transform().setPosition(next);
    // Arrival is tested on every fifth frame, and at once when this step reaches the target; other
    // frames end here.
    if (++counter % kCheckEveryFrames != 0 && std::fabs(dx) > step) return;
    // Measures from the new position, not from the one at the start of the frame. On a fifth frame
    // with dx 0.25 and step 0.1, 0.15 remains, which is under 0.2, so the run ends slightly short
    // of the target.
    if (std::fabs(target->transform().position().x - next.x) < kArrived) {
        is_running = false;
        if (animator) animator->setBool(kRun, false);
        transform().setRotation(yaw(kFacingCamera));
    }
}

}  // namespace sb::selection
