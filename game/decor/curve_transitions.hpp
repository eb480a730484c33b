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

// Slides in from `quickSlideDistance` (own axes) to where the object stood when created; shows the
// follow-up objects at 40 % of the way.
class curveMove : public Component {
    REFLECT_TYPE(curveMove, Component)
  public:
    static void describe(TypeBuilder<curveMove>& t);

    Curve curve;
    float speed = 1.0f;
    glm::vec3 targetToReach{0.0f};
    glm::vec3 currentPosition{0.0f};  // kept for scene data; never read
    float incrementStep = 0.0f;
    Transform* thisTransform = nullptr;
    bool QuickSlideOnEnable = true;
    glm::vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
    bool first_time = true;
    std::vector<Ref<SceneObject>> next_obj;
    bool once = false;

  protected:
    void onCreate() override;
    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void setUp();
};

// Slides in from `quickSlideDistance` to where the object stood at activation, then switches the
// object off.
class curve_move_disable : public Component {
    REFLECT_TYPE(curve_move_disable, Component)
  public:
    static void describe(TypeBuilder<curve_move_disable>& t);

    Curve curve;
    float speed = 1.0f;
    glm::vec3 targetToReach{0.0f};
    glm::vec3 currentPosition{0.0f};
    float incrementStep = 0.0f;
    Transform* thisTransform = nullptr;
    bool QuickSlideOnEnable = true;
    glm::vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
    bool first_time = true;

  protected:
    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void setUp();
};

// Fades a raw image's alpha in. The first run goes from 0.5 to 1; later runs aim at 255, so the
// image turns opaque almost at once.
class curve_fadeout : public Component {
    REFLECT_TYPE(curve_fadeout, Component)
  public:
    static void describe(TypeBuilder<curve_fadeout>& t);

    Curve curve;
    float speed = 1.0f;
    glm::vec3 targetToReach{0.0f};
    glm::vec3 currentPosition{0.0f};
    float incrementStep = 0.0f;
    Transform* thisTransform = nullptr;
    bool QuickSlideOnEnable = true;
    glm::vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
    bool first_time = true;
    glm::vec4 initial_color{1.0f};
    glm::vec4 target_color{1.0f};
    Ref<RawImage> this_image;

  protected:
    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void setUp(bool firstRun);
};

// Fades a sprite image's alpha from `initial_offset` to `final_offset`; at the end it may switch its
// object off and shows the follow-up objects.
class curve_fadeout_image : public Component {
    REFLECT_TYPE(curve_fadeout_image, Component)
  public:
    static void describe(TypeBuilder<curve_fadeout_image>& t);

    Curve curve;
    float speed = 1.0f;
    glm::vec3 targetToReach{0.0f};
    glm::vec3 currentPosition{0.0f};
    float incrementStep = 0.0f;
    Transform* thisTransform = nullptr;
    bool QuickSlideOnEnable = true;
    glm::vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
    bool first_time = true;
    glm::vec4 initial_color{1.0f};
    glm::vec4 target_color{1.0f};
    Ref<Image> this_image;
    float initial_offset = 0.5f;
    float final_offset = 1.0f;
    bool should_disable = false;
    std::vector<Ref<SceneObject>> next_obj;
    bool once = false;

  protected:
    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void setUp(bool firstRun);
};

// Pops the object up from a uniform `initial_scale_factor` to `final_scale_factor`, then shows the
// follow-up objects. Sound-driven, the first run lasts as long as `hit_sound`, plays it at the start
// and again at 30 %, spawns `sound_end_effect` there and then falls back to `speed` for good.
class popup_scaling : public Component {
    REFLECT_TYPE(popup_scaling, Component)
  public:
    static void describe(TypeBuilder<popup_scaling>& t);

    Curve curve;
    float speed = 1.0f;
    glm::vec3 targetToReach{0.0f};
    glm::vec3 currentPosition{0.0f};
    float incrementStep = 0.0f;
    Transform* thisTransform = nullptr;
    bool QuickSlideOnEnable = true;
    glm::vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
    bool first_time = true;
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
    float instantiate_z_pos = -22.0f;

  protected:
    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void setUp();
};

// As popup_scaling, but the follow-up objects appear at half way, and a sound-driven run spawns
// its effect at a fixed place, stays sound-driven and never shows the follow-up objects.
class popup_scaling_disable : public Component {
    REFLECT_TYPE(popup_scaling_disable, Component)
  public:
    static void describe(TypeBuilder<popup_scaling_disable>& t);

    Curve curve;
    float speed = 1.0f;
    glm::vec3 targetToReach{0.0f};
    glm::vec3 currentPosition{0.0f};
    float incrementStep = 0.0f;
    Transform* thisTransform = nullptr;
    bool QuickSlideOnEnable = true;
    glm::vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
    bool first_time = true;
    std::vector<Ref<SceneObject>> next_obj;
    bool once = false;
    glm::vec3 start_scale{0.0f};
    glm::vec3 final_scale{1.0f};
    float initial_scale_factor = 0.0f;
    float final_scale_factor = 1.0f;
    bool is_sound_depended = false;
    Asset<AudioClip> hit_sound;
    Ref<SoundSource> sound_player;
    float sound_time = 0.0f;
    std::string sound_end_effect;
    float instantiate_x_pos = -22.0f;
    float instantiate_y_pos = -22.0f;
    float instantiate_z_pos = -22.0f;

  protected:
    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void setUp();
};

}  // namespace sb::decor
