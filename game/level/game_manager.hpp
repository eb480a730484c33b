// The level's outcome. GameManager, on the HUD object, watches for the win (the last wave cleared and
// no enemy left), fades the screen to black through Fade_Manager_F and then tells the HUD with
// "game_ended" whether the level was won or lost. Its shared counters are the level-wide state the
// wave logic and the HUD read; they are process-wide and start again with every World.
#pragma once

#include <cstdint>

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

class GameManager : public Component {
    REFLECT_TYPE(GameManager, Component)
  public:
    // Level-wide counters, one copy for the program.
    static inline ProcessWide<int32_t> level_start_count;
    static inline ProcessWide<bool> is_game_ended;
    static inline ProcessWide<int32_t> total_enemies_killed;
    static inline ProcessWide<bool> waves_completed;

    static constexpr float kWinFadeSeconds = 1.0f;

    Ref<Fade_Manager_F> fade_image;
    bool is_game_status = false;  // true: won

    static void describe(TypeBuilder<GameManager>& t);
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    void game_lost_called();
    void game_win_called();
    // The fader's answer at the end of the win fade.
    void g_w_c();
    // Ends the level once: sets is_game_ended and sends "game_ended" with is_game_status upwards.
    void call_game_end();

  private:
    static void resetLevelCounters();
    bool ignoreSecondOutcome() const;
    void startWinFade();
};

}  // namespace sb::level
