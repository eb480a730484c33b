/*
 * Tests for ground in every physics step and plays the landing effects on the first step that
 * finds it. The animator's "land" bool doubles as the memory that the landing has been played, and
 * take_off clears it to allow another.
 */
#include "game/selection/character_selection_player_anim.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"

#include "game/fighters/stands_on_ground.hpp"

namespace sb::selection {

namespace {
constexpr const char* kLand = "land";
constexpr float kDustLift = 0.13f;
}  // namespace

void character_selection_player_anim::describe(TypeBuilder<character_selection_player_anim>& t) {
    t.field("isGrounded", &character_selection_player_anim::isGrounded)
        .field("DustEffectLand", &character_selection_player_anim::DustEffectLand)
        .field("capsule", &character_selection_player_anim::capsule)
        .field("animator", &character_selection_player_anim::animator)
        .field("land_sound", &character_selection_player_anim::land_sound)
        .field("CollisionLayer", &character_selection_player_anim::CollisionLayer)
        .field("AS", &character_selection_player_anim::AS)
        .op("take_off", &character_selection_player_anim::take_off);
}

void character_selection_player_anim::takeParts() {
    // Runs from three lifecycle hooks, so it fills only references that are still empty and keeps
    // those set in content. The animator is taken from the first direct child that has one.
    if (!capsule) capsule = getComponent<CapsuleCollider>();
    if (!animator)
        for (size_t i = 0; i < object().childCount() && !animator; ++i)
            animator = object().child(i).getComponent<Animator>();
    if (!AS) AS = getComponent<SoundSource>();
}

bool character_selection_player_anim::standsOnGround() const {
    const CapsuleCollider* c = capsule.get();
    // Without a capsule the fighter counts as airborne, so it never lands.
    return c && fighters::standsOnGround(world(), *c, transform().position(), CollisionLayer.value);
}

void character_selection_player_anim::take_off() {
    isGrounded = false;
    // This is the reset that matters for a new landing, since isGrounded is worked out afresh in
    // each physics step.
    if (animator) animator->setBool(kLand, false);
}

void character_selection_player_anim::onPhysicsStep() {
    isGrounded = standsOnGround();
    // Once "land" is set, later steps on the ground stop here. A model without an animator stops
    // here too and gets neither dust nor sound.
    if (!isGrounded || !animator || animator->getBool(kLand)) return;
    animator->setBool(kLand, true);
    if (DustEffectLand)
        world().instantiate(*DustEffectLand, transform().position() + glm::vec3(0.0f, kDustLift, 0.0f),
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (AS && land_sound) AS->playOneShot(land_sound, 1.0f);
}

}  // namespace sb::selection
