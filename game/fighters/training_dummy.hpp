// A punching bag: it plays its hit animation, sound and particles and is pushed away from whoever hit
// it at the next physics step.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/particle_emitter.hpp"

#include "game/fighters/fighter_types.hpp"

namespace sb::fighters {

class TrainingDummy : public Component, public IDamagable<DamageObject> {
    REFLECT_TYPE(TrainingDummy, Component)
  public:
    std::string HitSound;
    std::vector<Ref<ParticleEmitter>> Particles;
    Ref<Animator> animator;    // its own controller, taken on the first frame
    glm::vec3 addForce{0.0f};  // a push waiting for the next physics step

    static void describe(TypeBuilder<TrainingDummy>& t);
    void onFirstFrame() override;
    void onPhysicsStep() override;
    // Only a dummy with a controller reacts.
    void Hit(DamageObject& d) override;
};

}  // namespace sb::fighters
