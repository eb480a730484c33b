// character_selection: the fighter screen of the main menu. The player browses the fighters (the
// numbers wrap), each shown by its display on the panel (owned: choose it; locked: buy it, the buy
// button's label carrying the price) and by its model in the showroom, which runs in from the side
// and lands. Confirming stores the fighter and goes on to level selection.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/sprite.hpp"

namespace sb {
class Text;
}

namespace sb::selection {

class characer_selection_env;

class character_selection : public Component {
    REFLECT_TYPE(character_selection, Component)
  public:
    std::vector<Ref<SceneObject>> Characters;  // the panel's displays, by fighter number
    float speed = 5.0f;
    Ref<SceneObject> Right_Point;
    Ref<SceneObject> Left_Point;
    Ref<SceneObject> Mid_Point;
    Ref<SceneObject> MainMenu_Panel;
    Asset<Sprite> name_red_image;
    Asset<Sprite> name_black_image;
    int total_characters = 3;
    int current_character = 1;
    static inline ProcessWide<bool> is_character_selection;
    std::vector<Ref<SceneObject>> guns;  // shown with their fighter
    Ref<SceneObject> not_enough_coinobj;
    Ref<SceneObject> loading_panel;
    Ref<characer_selection_env> charac_env;
    Ref<SceneObject> ads_obj;
    std::vector<Ref<SceneObject>> Players;  // the showroom models, by fighter number
    float min_Pos = 2.0f;
    Ref<SceneObject> Character_Selected;
    Ref<SceneObject> Character_OFF;
    bool Move_Right = false;
    bool Move_Left = false;
    bool Move_Mid = false;
    bool Cancel_Updates = false;
    Ref<SceneObject> last_Ref;
    Ref<SceneObject> LevelSelectionPanel;
    // The screens opened over this one; the showroom fighter steps out while they show.
    Ref<SceneObject> weapon_panel;
    Ref<SceneObject> store_panel;

    static void describe(TypeBuilder<character_selection>& t);
    void onCreate() override;
    void onActivate() override;
    void onFirstFrame() override;
    void onDeactivate() override;

    void Disable_EveryThing();
    void Enable_EveryThing();
    void disable_all();
    void Next_CharacterBtn_Clicked();
    void Prev_CharacterBtn_Clicked();
    void next_character_btn_click();
    void prev_character_btn_click();
    void character_btn_click(int i);
    void Character_Btn_Clicked(int no);
    void buy_character(SceneObject* coins_req);
    void next_pressed(SceneObject* obj);
    void next_pressed_G3(SceneObject* obj) { next_pressed(obj); }
    void back_pressed();
    void rate_us_pressed();
    void make_character_enable();
    void make_character_disable();
    void Show_FB_Banner();
    void Hide_Banner();
    void open_store() {}
    void Disable_All_Players() {}
    void AdjustSelectedUnSelectedSprites(int /*CharNo*/) {}
    void activate_character();
    void open_weapon_selection();
    void open_item_store();
    // The not-enough-coins message's ok: the message goes, the fighter shows again.
    void dismiss_not_enough();

    // The numbers a step forward and back lead to, wrapping after total_characters.
    int stepForward() const;
    int stepBack() const;

  private:
    characer_selection_env* showroom();
    void set(std::vector<Ref<SceneObject>>& list, int index, bool on);
    // The gun and the card of the shown fighter go off, those of fighter `next` come on.
    void moveTo(int next);
    // Fighter `n`'s model runs in from `from` to the middle and lands.
    void walkIn(int n, const Ref<SceneObject>& from);
    void showFighter(int n, const Ref<SceneObject>& from);
    void click();
};

}  // namespace sb::selection
