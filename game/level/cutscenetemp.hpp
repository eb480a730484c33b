// The second character of level 1's scripted opening: it lands after the runner's leap and brings on the
// fade.
#pragma once

#include "engine/audio/sound_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"

namespace sb {

class AudioClip;

}  // namespace sb

namespace sb::level {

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

}  // namespace sb::level
