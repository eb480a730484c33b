// The full-screen black fader of the level's win sequence, started by GameManager.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/ui/image.hpp"

namespace sb::level {

// The full-screen black fader of the win sequence. When a fade is over it switches its own object off
// and sends "g_w_c" to the object tagged "ingamegui".
class Fade_Manager_F : public Component {
    REFLECT_TYPE(Fade_Manager_F, Component)
  public:
    // The last fader created, or null once it is gone.
    static inline ProcessWide<Ref<Fade_Manager_F>> Instance;

    Ref<Image> fadeImage;
    bool is_in_Transition = false;
    float transition = 0.0f;  // 0 clear, 1 black
    bool is_showing = false;  // fading to black
    float duration = 0.0f;    // seconds of game time

    static void describe(TypeBuilder<Fade_Manager_F>& t);
    void onCreate() override;
    void onFrame() override;

    // Starts a fade to black (`showing`) or to clear over `fadeDuration` seconds.
    void Fade(bool showing, float fadeDuration);

  private:
    void applyColour();
    void finish();
};

}  // namespace sb::level
