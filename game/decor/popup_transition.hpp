// The pop-up transitions' common part.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/resources.hpp"

#include "game/decor/curve_transition.hpp"

namespace sb {

class SoundSource;

}  // namespace sb

namespace sb::decor {

// What both pop-ups share: the scale they run between, the follow-up objects and the sound mode.
class PopupTransition : public CurveTransition {
    REFLECT_TYPE(PopupTransition, CurveTransition)
  public:
    static void describe(TypeBuilder<PopupTransition>& t);

    std::vector<Ref<SceneObject>> next_obj;
    bool once = false;
    glm::vec3 start_scale{0.0f};  // kept for scene data; never read
    glm::vec3 final_scale{1.0f};  // kept for scene data; never read
    float initial_scale_factor = 0.0f;
    float final_scale_factor = 1.0f;
    bool is_sound_depended = false;
    Asset<AudioClip> hit_sound;
    Ref<SoundSource> sound_player;
    float sound_time = 0.0f;
    std::string sound_end_effect;  // object template

  protected:
    void setUpPopup();
    // The timed step: by the sound's length in sound-driven mode (when it has one), else by speed.
    float timedStep() const;
};

}  // namespace sb::decor
