// store1: the older shop of medic packs and air strikes, whose screen is on only while
// is_store_selected is set (no menu sets it). It keeps its own balance copy and pack counts; a
// purchase with too few coins raises its not-enough prompt. The engine has no immediate-mode
// interface, so its buttons are the operations below, which scene data or a test can press.
#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace sb::store {

class store1 : public Component {
    REFLECT_TYPE(store1, Component)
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
    std::vector<int> medi_prices{500, 800, 1000};
    std::vector<int> medi_pack_deal{1, 3, 5};
    std::vector<int> air_strike_prices{500, 800, 1000};
    std::vector<int> air_strike_pack_deal{1, 3, 5};

    static void describe(TypeBuilder<store1>& t);
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    // The screen's buttons: offer i of the medic packs or the air strikes, play (outside a level),
    // back, and the not-enough prompt's ok.
    void buy_medic_pack(int offer);
    void buy_air_strike(int offer);
    void play_pressed();
    void back_pressed();
    void ok_pressed() { show_not_enough_propmt = false; }

  private:
    void buy(const std::vector<int>& prices, const std::vector<int>& deals, int offer, std::string_view key);
    void readCounts();
};

}  // namespace sb::store
