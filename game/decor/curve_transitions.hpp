// Interface transitions that need no code in the screens they decorate: put one on a panel and each
// activation slides it in, fades it in or pops it up along a curve, then reveals follow-up objects or
// switches the panel off. While time is (nearly) stopped they advance by a fixed step per frame, so
// panels shown over a paused or slowed level still animate.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/curve.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"

namespace sb {
class Image;
class RawImage;
class SoundSource;
}  // namespace sb

namespace sb::decor {

// What every transition shares: the curve and speed it runs by, its progress, and the set-up that
// runs on its first frame and again on every later activation.
class CurveTransition : public Component {
    REFLECT_TYPE(CurveTransition, Component)
  public:
    static void describe(TypeBuilder<CurveTransition>& t);

    Curve curve;
    float speed = 1.0f;
    glm::vec3 targetToReach{0.0f};
    glm::vec3 currentPosition{0.0f};  // kept for scene data; never read
    float incrementStep = 0.0f;
    Transform* thisTransform = nullptr;
    bool QuickSlideOnEnable = true;
    glm::vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
    bool first_time = true;

  protected:
    void onActivate() override;
    void onFirstFrame() override;
    // Puts the transition back at its start; `firstRun` on its first frame.
    virtual void setUp(bool firstRun) = 0;
};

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

// Slides in from `quickSlideDistance` (own axes) to where the object stood when created; shows the
// follow-up objects at 40 % of the way.
class curveMove : public CurveTransition {
    REFLECT_TYPE(curveMove, CurveTransition)
  public:
    static void describe(TypeBuilder<curveMove>& t);

    std::vector<Ref<SceneObject>> next_obj;
    bool once = false;

  protected:
    void onCreate() override;
    void setUp(bool firstRun) override;
    void onFrame() override;
};

// Slides in from `quickSlideDistance` to where the object stood at activation, then switches the
// object off.
class curve_move_disable : public CurveTransition {
    REFLECT_TYPE(curve_move_disable, CurveTransition)
  public:
    static void describe(TypeBuilder<curve_move_disable>& t);

  protected:
    void setUp(bool firstRun) override;
    void onFrame() override;
};

// Fades a raw image's alpha in. The first run goes from 0.5 to 1; later runs aim at 255, so the
// image turns opaque almost at once.
class curve_fadeout : public CurveTransition {
    REFLECT_TYPE(curve_fadeout, CurveTransition)
  public:
    static void describe(TypeBuilder<curve_fadeout>& t);

    glm::vec4 initial_color{1.0f};
    glm::vec4 target_color{1.0f};
    Ref<RawImage> this_image;

  protected:
    void setUp(bool firstRun) override;
    void onFrame() override;
};

// Fades a sprite image's alpha from `initial_offset` to `final_offset`; at the end it may switch its
// object off and shows the follow-up objects.
class curve_fadeout_image : public CurveTransition {
    REFLECT_TYPE(curve_fadeout_image, CurveTransition)
  public:
    static void describe(TypeBuilder<curve_fadeout_image>& t);

    glm::vec4 initial_color{1.0f};
    glm::vec4 target_color{1.0f};
    Ref<Image> this_image;
    float initial_offset = 0.5f;
    float final_offset = 1.0f;
    bool should_disable = false;
    std::vector<Ref<SceneObject>> next_obj;
    bool once = false;

  protected:
    void setUp(bool firstRun) override;
    void onFrame() override;
};

// Pops the object up from a uniform `initial_scale_factor` to `final_scale_factor`, then shows the
// follow-up objects. Sound-driven, the first run lasts as long as `hit_sound`, plays it at the start
// and again at 30 %, spawns `sound_end_effect` there and then falls back to `speed` for good.
class popup_scaling : public PopupTransition {
    REFLECT_TYPE(popup_scaling, PopupTransition)
  public:
    static void describe(TypeBuilder<popup_scaling>& t);

    float instantiate_z_pos = -22.0f;

  protected:
    void setUp(bool firstRun) override;
    void onFrame() override;
};

// As popup_scaling, but the follow-up objects appear at half way, and a sound-driven run spawns
// its effect at a fixed place, stays sound-driven and never shows the follow-up objects.
class popup_scaling_disable : public PopupTransition {
    REFLECT_TYPE(popup_scaling_disable, PopupTransition)
  public:
    static void describe(TypeBuilder<popup_scaling_disable>& t);

    float instantiate_x_pos = -22.0f;
    float instantiate_y_pos = -22.0f;
    float instantiate_z_pos = -22.0f;

  protected:
    void setUp(bool firstRun) override;
    void onFrame() override;
};

}  // namespace sb::decor
