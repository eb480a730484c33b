/*
 * Reacts to a hit in two stages. Hit starts the animation, sound and particles at once and stores
 * the push in addForce; the next physics step moves it into the body's velocity and clears it.
 */
#include "game/fighters/training_dummy.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/fighters/sound_effects.hpp"

namespace sb::fighters {

void TrainingDummy::describe(TypeBuilder<TrainingDummy>& t) {
    t.field("HitSound", &TrainingDummy::HitSound)
        .field("Particles", &TrainingDummy::Particles)
        .field("addForce", &TrainingDummy::addForce)
        .implements<IDamagable<DamageObject>>();
}

void TrainingDummy::onFirstFrame() {
    animator = getComponent<Animator>();
}

void TrainingDummy::Hit(DamageObject& d) {
    Animator* controller = animator.get();
    if (!controller) return;
    controller->setTrigger("Hit");
    const glm::vec3 here = transform().position();
    if (!HitSound.empty()) SoundEffects::PlaySFXAtPosition(HitSound, here);
    SceneObject* attacker = d.inflictor.get();
    // An attacker at x 2 and a dummy at x 5 give side -1, so a knockBackForce of 4 pushes by +4,
    // away from the attacker. Without an attacker the push goes towards decreasing x.
    const float side = attacker && attacker->transform().position().x < here.x ? -1.0f : 1.0f;
    addForce = glm::vec3(-side * d.knockBackForce, 0.0f, 0.0f);
    for (const Ref<ParticleEmitter>& p : Particles)
        if (ParticleEmitter* emitter = p.get()) emitter->Play();
}

void TrainingDummy::onPhysicsStep() {
    // Zero stands for no waiting push, which leaves the body's own motion alone between hits.
    if (addForce == glm::vec3(0.0f)) return;
    if (auto* body = getComponent<PhysicsBody>()) body->velocity = addForce;
    addForce = glm::vec3(0.0f);
}

}  // namespace sb::fighters
