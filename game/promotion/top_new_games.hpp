// Top_new_games: a button that opens a random game of the interstitial list (another game than this
// one), or the link table's developer page when there is none to open; offline it hides itself.
#pragma once

#include "engine/core/component.hpp"

namespace sb::promotion {

class Get_Data_From_Server;

class Top_new_games : public Component {
    REFLECT_TYPE(Top_new_games, Component)
  public:
    static void describe(TypeBuilder<Top_new_games>& t);
    void onFirstFrame() override;
    void open_top_new_game();

  private:
    Ref<Get_Data_From_Server> server_script;
};

}  // namespace sb::promotion
