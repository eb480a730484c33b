// The menu manager's full-screen fader: UIFader blends its image in or out after a delay, on real time, so
// it works while paused.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace sb::level {

class UIFader : public Component {
    REFLECT_TYPE(UIFader, Component)
  public:
    // FadeIn clears the screen and hides the image at the end; FadeOut blacks it out and leaves it.
    static constexpr int FadeIn = 0;
    static constexpr int FadeOut = 1;

    Ref<Image> img;

    static void describe(TypeBuilder<UIFader>& t);

    // Waits `StartDelay` real seconds, then blends the image's alpha linearly over `fadeDuration`.
    // A new fade replaces one that is running.
    void Fade(int fadeDir, float fadeDuration, float StartDelay);
    bool isFading() const;

  private:
    Routine fade(int fadeDir, float fadeDuration, float startDelay);
};

}  // namespace sb::level
