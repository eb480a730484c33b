// The level's outcome. GameManager, on the HUD object, watches for the win (the last wave cleared and no
// enemy left), fades the screen to black through Fade_Manager_F and then tells the HUD with "game_ended"
// whether the level was won or lost. Its shared counters are the level-wide state the wave logic and the
// HUD read; they are process-wide and start again with every World.
#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"

#include "game/level/fade_manager_f.hpp"

namespace sb::level {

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
