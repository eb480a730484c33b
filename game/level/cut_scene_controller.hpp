// The scripted opening of level 1. The running character (CutSceneController) jumps in, runs, runs along
// two side walls and leaps into the arena, steered by the tagged markers it touches and by its animation
// events; a second character (cutscenetemp) lands and brings on the fade (FaderController).
#pragma once

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/fighters/cut_scene_run.hpp"

namespace sb::level {

class CutSceneController : public Component, public fighters::ICutSceneRun {
    REFLECT_TYPE(CutSceneController, Component)
  public:
    static constexpr float kWallRunSpeed = 5.0f;  // units per second towards a wall target or the end
    static constexpr float kWallRollDegrees = 30.0f;

    Ref<SceneObject> End;
    Ref<SceneObject> Fader;  // carries FaderController
    Ref<SceneObject> FirstSidewall;
    Ref<SceneObject> SecondSideWall;
    bool IS_CutScene_Allowed = false;
    Ref<PhysicsBody> Player;
    Ref<Animator> Player_Animator;
    float jumpForce = 5.0f;
    float runSpeed = 5.0f;
    bool On_Ground = false;
    bool MoveTowardsFirstLeftWall = false;
    bool MoveTowardsRightWall = false;
    bool ISEnd = false;
    bool OnceSecondJump = false;

    static void describe(TypeBuilder<CutSceneController>& t);
    void onCreate() override;
    void onFrame() override;
    void onCollisionEnter(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

    void Start_CutScene();
    void startRightWallRun() override;

  private:
    void trigger(const char* name);
    void setVelocity(const glm::vec3& v);
    glm::vec3 velocity() const;
    void moveTowards(const SceneObject& target);
    void rollFirstChild(float degrees);
    Routine endRun();
};

}  // namespace sb::level
