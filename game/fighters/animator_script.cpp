/*
 * Passes a clip's event up to the controller of the scripted scene, then puts the character's own
 * animator on its "idle" trigger.
 */
#include "game/fighters/animator_script.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/scene_object.hpp"

#include "game/fighters/cut_scene_run.hpp"

namespace sb::fighters {

void AnimatorScript::describe(TypeBuilder<AnimatorScript>& t) {
    t.op("GoToNextWall", &AnimatorScript::GoToNextWall);
}

void AnimatorScript::GoToNextWall() {
    // The search climbs from the component's own object, and only the nearest controller hears the
    // call.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* run = o->getInterface<ICutSceneRun>()) {
            run->startRightWallRun();
            break;
        }
    if (auto* a = getComponent<Animator>()) a->setTrigger("idle");
}

}  // namespace sb::fighters
