// header_panel: the stored rank as a number and a progress bar. On a store without a rank it
// starts the player at rank 1 with a quarter-filled bar.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb {
class Image;
class Text;
}  // namespace sb

namespace sb::hud {

class header_panel : public Component {
    REFLECT_TYPE(header_panel, Component)
  public:
    int rank_cond_num = 8;
    Ref<Text> player_rank;
    Ref<Image> rank_bar;

    static void describe(TypeBuilder<header_panel>& t);
    void onFirstFrame() override;
};

}  // namespace sb::hud
