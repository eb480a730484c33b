// A helper that scene data puts on interface objects: a clip played at each activation.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace sb {

class ClipPlayer;

}  // namespace sb

namespace sb::decor {

// Plays `anim_name` at each activation and switches its object off when the clip has played, in
// scaled time (so it waits while the game is paused).
class on_enable_anim : public Component {
    REFLECT_TYPE(on_enable_anim, Component)
  public:
    static void describe(TypeBuilder<on_enable_anim>& t);

    Ref<ClipPlayer> anim;
    std::string anim_name;

  protected:
    void onCreate() override;
    void onActivate() override;

  private:
    Routine disableAfter(float seconds);
};

}  // namespace sb::decor
