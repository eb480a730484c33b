// The one-event bridge that a scripted scene's characters use.
#pragma once

#include "engine/core/component.hpp"

namespace sb::fighters {

// On a character of a scripted scene: its clip's event sends the scene on to the next wall.
class AnimatorScript : public Component {
    REFLECT_TYPE(AnimatorScript, Component)
  public:
    static void describe(TypeBuilder<AnimatorScript>& t);
    void GoToNextWall();
};

}  // namespace sb::fighters
