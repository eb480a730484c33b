/*
 * Lets a character drop into the scene and announces its landing. Touching the LastWall trigger
 * gives it a physics body, and the later collision with the lastground object plays the landing
 * animation and starts the routine that shows Fader.
 */
#include "game/level/cutscenetemp.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/level/set_active.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

void cutscenetemp::describe(TypeBuilder<cutscenetemp>& t) {
    t.field("Fader", &cutscenetemp::Fader)
        .field("jumpsound", &cutscenetemp::jumpsound)
        .field("source", &cutscenetemp::source)
        .op("PlayJumpSound", &cutscenetemp::PlayJumpSound);
}

void cutscenetemp::onCreate() {
    // An authored source is kept; the search only fills an empty one.
    if (!source) source = getComponent<SoundSource>();
}

void cutscenetemp::PlayJumpSound() {
    if (source && jumpsound) source->playOneShot(jumpsound);
}

void cutscenetemp::onTriggerEnter(Collider& other) {
    // A body already present means the fall has begun, so touching the trigger again does not add
    // another.
    if (other.object().tag() != tags::LastWall || getComponent<PhysicsBody>()) return;
    // From here on the character falls and lands, upright.
    if (auto* body = object().addComponent<PhysicsBody>()) body->freezeRotation = true;
}

void cutscenetemp::onCollisionEnter(const Contact& contact) {
    if (contact.object().tag() == tags::lastground) landed();
}

void cutscenetemp::landed() {
    if (auto* animator = object().getComponentInChildren<Animator>(true)) animator->setTrigger("last");
    startRoutine("showFader", showFader());
}

Routine cutscenetemp::showFader() {
    co_await realSeconds(0.0f);
    setActive(Fader, true);
}

}  // namespace sb::level
