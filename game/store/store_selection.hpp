// store_selection: the item shop, in the main menu and in a level (opened there by an item button
// whose count is 0). It sells packs of medic kits, instant power kills and butt kicks, each buy
// button carrying its pack in a purchase_meta; tabs choose which item's offers show. In a level the
// game stands still while the shop is open, and the HUD's counts follow each purchase; closing the
// shop lets time run again wherever it is.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_action.hpp"

namespace sb::store {

class store_selection : public Component {
    REFLECT_TYPE(store_selection, Component)
  public:
    std::vector<Ref<SceneObject>> btns_main;
    std::vector<Ref<SceneObject>> power_panels;
    std::vector<Ref<SceneObject>> medic_panels;
    std::vector<Ref<SceneObject>> Butt_Kick_Panels;
    bool is_game_play = false;
    int total_coins = 0;
    int total_medi_pack = 0;
    int total_power_pack = 0;
    int total_Butt_Kicks = 0;
    std::vector<Ref<SceneObject>> Panels;  // the item tabs, by tab number
    Asset<Sprite> Selected_Sprite;
    Asset<Sprite> Normal_Sprite;
    int previous_num = -1;
    Ref<SceneObject> not_enough_coinobj;  // shown when a pack costs more than the balance
    // What else leaving the shop does where it is placed (the level's HUD lets its voices play again,
    // the menu's fighter screen shows its fighter again); the shop closes itself in any case.
    UiAction on_close;

    static void describe(TypeBuilder<store_selection>& t);
    void onFirstFrame() override;
    void onActivate() override;
    void onDeactivate() override;

    void get_count_of_items();
    void buy_medic_pack(SceneObject* obj_clicked);
    void buy_power_pack(SceneObject* obj_clicked);
    void buy_Butt_Kick(SceneObject* obj_clicked);
    void button_item_clicked(int no);
    void open(int no);
    void disable_All();
    void dis_all_panels();
    void open_power(int no);
    void open_medic(int no);
    void back_pressed();
    void dismiss_not_enough();

  private:
    void buyPack(SceneObject* button, std::string_view countKey);
    void showTab(int no, const Asset<Sprite>& look);
    bool insideLevel() const;
    void click();
};

}  // namespace sb::store
