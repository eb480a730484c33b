// weapon_equip: the weapon the player chose in the menu, carried on the fighter's model. The model's
// clips show it and put it away (Show_Weapon, Hide_Weapon) and may call for a voice line; the
// weapons are the children of `weapons_holder`, by weapon number (child 0 is the empty slot), unless
// the scene data lists them in `weapons_obj`.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {
class SoundSource;
}

namespace sb::fighters {

class weapon_equip : public Component {
    REFLECT_TYPE(weapon_equip, Component)
  public:
    static inline ProcessWide<bool> Weapon_In_Hand;

    int weapon_no_to_equip = 1;
    std::vector<Ref<SceneObject>> weapons_obj;  // by weapon number
    Ref<SceneObject> weapons_holder;
    std::vector<Asset<AudioClip>> PlayerVoiceNotes;
    Ref<SoundSource> m_audioSource;

    static void describe(TypeBuilder<weapon_equip>& t);
    void onFirstFrame() override;
    // A model shown again (the menu's showroom) carries the weapon chosen since.
    void onActivate() override;

    void Show_Weapon();
    void Hide_Weapon();
    void Player_Voice_WaveEnd();

  private:
    void showSelected(bool on);
    void takeTheChoice();
};

}  // namespace sb::fighters
