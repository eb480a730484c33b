// The scripted opening of level 1. The running character (CutSceneController) jumps in, runs, runs
// along two side walls and leaps into the arena, steered by the tagged markers it touches and by its
// animation events; a second character (cutscenetemp) lands and brings on the fade; the fade object
// (FaderController) darkens the screen and clears it again along its animation, handing over to the
// normal level start through that animation's events.
#pragma once

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/fighters/cut_scene_run.hpp"

namespace sb {
class AudioClip;
}

namespace sb::level {

class game_starter;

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

class cutscenetemp : public Component {
    REFLECT_TYPE(cutscenetemp, Component)
  public:
    Ref<SceneObject> Fader;
    Asset<AudioClip> jumpsound;
    Ref<SoundSource> source;  // found on creation

    static void describe(TypeBuilder<cutscenetemp>& t);
    void onCreate() override;
    void onCollisionEnter(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

    void PlayJumpSound();

  private:
    void landed();
    Routine showFader();
};

class FaderController : public Component {
    REFLECT_TYPE(FaderController, Component)
  public:
    Ref<SceneObject> Camera_OBJ;
    Ref<game_starter> _GameStarter;
    Ref<SceneObject> CutSCene;
    Ref<SceneObject> ingAMEpANEL;
    Ref<SceneObject> JoyStick;
    Ref<SceneObject> EnemyWaveSystem;

    static void describe(TypeBuilder<FaderController>& t);
    // Animation events of the fade.
    void DOStarterThings();
    void OFFADER();

  protected:
    void onCreate() override;
    void onActivate() override;
    void onFrame() override;

  private:
    // The fade's image follows its clip: it darkens from clear to the image's own alpha until the
    // level start takes over (DOStarterThings) and clears again by the time the fade switches off
    // (OFFADER), so the hand-over happens behind the darkest frame.
    void followClip();

    float peakAlpha_ = 1.0f;  // the alpha the scene gives the image: how dark the middle gets
};

}  // namespace sb::level
