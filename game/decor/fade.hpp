// A helper that scene data puts on interface objects: a clip cross-fade a control asks for.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace sb {

class ClipPlayer;

}  // namespace sb

namespace sb::decor {

// Cross-fades its object's clip player to `anim_name` when a control asks.
class fade : public Component {
    REFLECT_TYPE(fade, Component)
  public:
    static void describe(TypeBuilder<fade>& t);

    Ref<ClipPlayer> anim;
    std::string anim_name;

    void fade_in();

  protected:
    void onFirstFrame() override;
};

}  // namespace sb::decor
