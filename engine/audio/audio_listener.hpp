// The ears of the scene: put on the main camera, it tells the mixer each frame where positioned
// sounds are heard from. With none, the listener stays at the origin facing +z.
#pragma once

#include "engine/core/component.hpp"

namespace sb {

class AudioListener : public Component {
    REFLECT_TYPE(AudioListener, Component)

  protected:
    void onActivate() override { follow(); }
    // After every component has moved this frame, so sounds start from where the camera now is.
    void onAfterFrame() override { follow(); }

  private:
    void follow();
};

}  // namespace sb
