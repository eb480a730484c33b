// store: the older shop's record of prices (medic packs, air strikes, armour) that no screen shows.
// It fills the balance when absent and reads the stored armour choice.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace sb::store {

class store : public Component {
    REFLECT_TYPE(store, Component)
  public:
    float native_width = 1280.0f;
    float native_height = 800.0f;
    bool called = false;
    int total_coins = 0;
    bool show_not_enough_propmt = false;
    bool show_money_deals = false;
    int total_medi_pack = 0;
    int total_air_strike_pack = 0;
    int shield_selected = 0;
    int armour_type_euiped = 0;
    bool is_store_selected = false;
    bool is_game_play = false;
    std::vector<int> medi_prices{250, 325, 400};
    std::vector<int> medi_pack_deal{1, 3, 5};
    std::vector<int> air_strike_prices{250, 325, 400};
    std::vector<int> air_strike_pack_deal{1, 3, 5};
    int armour_price = 325;
    std::string more_games_link;

    static void describe(TypeBuilder<store>& t);
    void onCreate() override;
    void onFirstFrame() override;

    void get_count_of_items();
    void set_count_ingame(int medic_kit_value, int air_strike_value);
    void make_game_play_false() { is_game_play = false; }
};

}  // namespace sb::store
