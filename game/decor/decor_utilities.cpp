/*
 * Gives scene objects small independent behaviours, each driven by one engine hook or by an
 * operation that describe() registers by name. The two clip helpers look up their ClipPlayer once
 * and do nothing without it. Only hint_mover works every frame; the others act once per
 * activation, first frame or request.
 */
#include "game/decor/decor_utilities.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/clip_player.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace sb::decor {

namespace {

constexpr float kHintSpinDegreesPerSecond = 100.0f;
// A squared distance, equal to 0.00001 units.
constexpr float kReachedSquared = 1e-10f;

float squaredDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::dot(a - b, a - b);
}
constexpr std::string_view kChangeTextureMessage = "change_tex";

}  // namespace

void fade::describe(TypeBuilder<fade>& t) {
    t.field("anim_name", &fade::anim_name).op("fade_in", &fade::fade_in);
}

void fade::onFirstFrame() {
    anim = object().getComponent<ClipPlayer>();
}

void fade::fade_in() {
    if (anim) anim->crossFade(anim_name);
}

void on_enable_anim::describe(TypeBuilder<on_enable_anim>& t) {
    t.field("anim_name", &on_enable_anim::anim_name);
}

// Looked up at creation rather than on the first frame, so that the player is known when
// onActivate() needs it.
void on_enable_anim::onCreate() {
    anim = object().getComponent<ClipPlayer>();
}

void on_enable_anim::onActivate() {
    // Without a clip player no routine is started either, so the object stays switched on.
    if (!anim) return;
    anim->crossFade(anim_name);
    startRoutine("disableAfter", disableAfter(anim->clipLength(anim_name)));
}

Routine on_enable_anim::disableAfter(float seconds) {
    co_await sb::seconds(seconds);
    object().setActive(false);
}

void diable_after::describe(TypeBuilder<diable_after>& t) {
    t.field("disable_after", &diable_after::disable_after).op("disable", &diable_after::disable);
}

void diable_after::onActivate() {
    // A call left from an earlier showing would cut this one short.
    cancelScheduled("disable");
    // The name must match the one cancelled above, and it is also the name describe() gives to
    // disable().
    schedule("disable", disable_after);
}

void diable_after::disable() {
    object().setActive(false);
}

void destroy_after::describe(TypeBuilder<destroy_after>& t) {
    t.field("destroy_time", &destroy_after::destroy_time);
}

void destroy_after::onFirstFrame() {
    world().destroyAfter(object(), destroy_time);
}

void disbale_parent::describe(TypeBuilder<disbale_parent>&) {}

void disbale_parent::onFirstFrame() {
    object().setParent(nullptr, true);
}

void texture_no::describe(TypeBuilder<texture_no>& t) {
    t.field("obj", &texture_no::obj).op("texture_is", &texture_no::texture_is);
}

void texture_no::texture_is(int no) {
    // Whatever shows the texture may not be there in every scene; nothing else depends on it.
    if (obj) world().send(*obj, kChangeTextureMessage, Value(no), SendMode::NoReceiverRequired);
}

void hint_mover::describe(TypeBuilder<hint_mover>& t) {
    t.field("enemy_player", &hint_mover::enemy_player)
        .field("speed", &hint_mover::speed)
        .op("get_enemy_obj", &hint_mover::get_enemy_obj);
}

void hint_mover::get_enemy_obj(SceneObject* target) {
    enemy_player = target;
}

void hint_mover::onFrame() {
    // A marker without a target destroys itself on its first update, so get_enemy_obj() or scene
    // data must supply one before then.
    if (!enemy_player || enemy_player->isDestroyPending()) {
        world().destroy(object());
        return;
    }
    Transform& t = transform();
    const float dt = clock().frameTime;
    const glm::vec3 goal = enemy_player->transform().position();
    const glm::vec3 toGoal = goal - t.position();
    const float maxStep = speed * dt;
    const float distance = glm::length(toGoal);
    // At 25 units per second and a frame of 0.02 s the step is 0.5: from 0.3 away the marker lands
    // on the goal, from 10 away it covers a twentieth of the way. The zero test keeps the division
    // below from dividing by 0 even if speed is negative.
    if (distance <= maxStep || distance == 0.0f) {
        t.setPosition(goal);
    } else {
        t.setPosition(t.position() + toGoal * (maxStep / distance));
    }
    // Multiplying on the right turns the marker about its own x axis, by 2 degrees in a frame of
    // 0.02 s.
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(kHintSpinDegreesPerSecond * dt),
                                                          glm::vec3(1.0f, 0.0f, 0.0f)));
    // The goal is the one read before the move, so a marker that was just set onto it goes away in
    // the same frame.
    if (squaredDistance(t.position(), goal) < kReachedSquared) world().destroy(object());
}

}  // namespace sb::decor
