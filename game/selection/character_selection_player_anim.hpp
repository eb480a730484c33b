// character_selection_player_anim: a showroom fighter's landing. A fighter placed at its entry point
// falls; the physics step it finds the floor under its feet it lands once: the model's "land" bool,
// a puff of dust at its feet and the landing sound.
#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

#include "game/fighters/layer_mask.hpp"

namespace sb {
class Animator;
class CapsuleCollider;
class SoundSource;
}  // namespace sb

namespace sb::selection {

class character_selection_player_anim : public Component {
    REFLECT_TYPE(character_selection_player_anim, Component)
  public:
    bool isGrounded = false;
    Asset<TemplateDef> DustEffectLand;
    Ref<CapsuleCollider> capsule;
    Ref<Animator> animator;
    Asset<AudioClip> land_sound;
    fighters::LayerMask CollisionLayer;
    Ref<SoundSource> AS;

    static void describe(TypeBuilder<character_selection_player_anim>& t);
    void onCreate() override { takeParts(); }
    void onActivate() override { takeParts(); }
    void onFirstFrame() override { takeParts(); }
    void onPhysicsStep() override;

    // Sets the fighter in the air again: it lands anew.
    void take_off();

  private:
    void takeParts();
    bool standsOnGround() const;
};

}  // namespace sb::selection
