// Weapon_selection: the weapon screen, opened over the fighter screen. The player browses the six
// weapons (the numbers wrap), sees each one's display and upgrades, buys locked ones with the price
// on their buy button's label and confirms one; the stored choice and its upgrade levels go into
// game_data for the level.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/sprite.hpp"

namespace sb::selection {

class Weapon_selection : public Component {
    REFLECT_TYPE(Weapon_selection, Component)
  public:
    std::vector<Ref<SceneObject>> name_btns;  // by weapon number
    Asset<Sprite> name_red_image;
    Asset<Sprite> name_black_image;
    int total_weapons = 6;
    int current_weapon = 1;
    std::vector<Ref<SceneObject>> guns;  // the displays, by weapon number
    Ref<SceneObject> not_enough_coinobj;
    Ref<SceneObject> character_selection_panel;

    static void describe(TypeBuilder<Weapon_selection>& t);
    void onActivate() override;

    void show_total_coins();
    void activate_weapon();
    void set_game_data_values();
    void disable_all();
    void weapon_btn_click(int i);
    void next_weapon_btn_click();
    void prev_weapon_btn_click();
    void buy_weapon(SceneObject* coins_req);
    void next_pressed(SceneObject* obj);
    void back_pressed();
    void dismiss_not_enough();

    int stepForward() const;
    int stepBack() const;

  private:
    void set(int index, bool on);
    void colourNames();
    void click();
};

}  // namespace sb::selection
