// The two looks of a mute toggle.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb::shell {

// Shows ON while the switch plays and OFF while it is muted.
class sprite_switch : public Component {
    REFLECT_TYPE(sprite_switch, Component)
  public:
    Ref<SceneObject> ON;
    Ref<SceneObject> OFF;
    bool isMusic = false;

    static void describe(TypeBuilder<sprite_switch>& t);

    void onFirstFrame() override;
    // By "Music" and by "Sound", whatever isMusic says.
    void sprite_swap();
    void sprite_swap2();

  private:
    void show(bool muted);
};

}  // namespace sb::shell
