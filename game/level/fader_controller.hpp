// The fade of level 1's scripted opening: it darkens the screen and clears it again along its animation,
// handing over to the normal level start through that animation's events.
#pragma once

#include "engine/core/component.hpp"

namespace sb::level {

class game_starter;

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
