// reward_video_interface: a button that offers a rewarded video. On the phones it shows only while
// the advertising service has a video. A video watched to the end doubles the level's coins on the
// results screen (`is_double_coins`) or grants coins and shows a reward panel
// (`is_any_panel_to_enable`: a fixed amount, or one drawn from `random_range_start` up to but not
// including `random_range_end`); one closed early grants nothing.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace sb::services {

class reward_video_interface : public Component {
    REFLECT_TYPE(reward_video_interface, Component)
  public:
    bool is_double_coins = false;
    bool is_any_panel_to_enable = false;
    bool random_coins_or_not = false;
    int how_much_coins_to_give = 10;
    int random_range_start = 0;
    int random_range_end = 10;
    Ref<SceneObject> panel_to_enable_for_reward;
    Ref<Text> coins_text;
    Ref<SceneObject> ingameGUI_script;

    static void describe(TypeBuilder<reward_video_interface>& t);
    void onFirstFrame() override { showWhileAVideoIsThere(); }
    void onActivate() override { showWhileAVideoIsThere(); }

    void double_coins_pressed();
    void CompleteMethod(bool completed, const std::string& network);
    void panel_close_button();

  private:
    void showWhileAVideoIsThere();
};

}  // namespace sb::services
