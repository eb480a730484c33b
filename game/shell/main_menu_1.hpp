// main_menu_1: the main-menu scene's manager, on the menu canvas. It switches between the menu's
// panels (main menu, languages, character, weapon and level selection, settings, store, the rate and
// share prompts), keeps the music and sound switches, writes the menu's first-run defaults, starts a
// level behind the loading panel, and asks the player whether they like the game before quitting.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

#include "game/shell/menu_links.hpp"

namespace sb {
class PrefStore;
class Text;
}  // namespace sb

namespace sb::shell {

class main_menu_1 : public Component {
    REFLECT_TYPE(main_menu_1, Component)
  public:
    // The level-selection screen's mission (group of levels).
    static inline ProcessWide<int> mission_no;

    Ref<SceneObject> banner_panel;
    Ref<SceneObject> play_btn;
    Ref<Text> coins_text;
    bool isMusicMute = false;
    bool isSoundMute = false;
    Ref<SceneObject> close_btn;
    Ref<SceneObject> level_selection_panel;
    Ref<SceneObject> setting_menu_panel;
    Ref<SceneObject> main_menu_panel;
    Ref<SceneObject> Weapon_Selection;
    Ref<SceneObject> character_selection;
    Ref<SceneObject> rate_us_panel;
    Ref<SceneObject> store_panel;
    Ref<SceneObject> loading_panel;
    Ref<SceneObject> want_to_rate;  // the question whether the player likes the game, asked on exit
    Ref<SceneObject> share_panel;
    int total_coins = 0;
    int level_no = 0;
    int levels_unlocked = 1;
    Ref<SceneObject> ads_obj;
    bool once = false;                   // the exit question was asked in this visit
    std::vector<Ref<SceneObject>> anim;  // decorations hidden when play is pressed
    Ref<SceneObject> languages_panel;

    static void describe(TypeBuilder<main_menu_1>& t);
    void onCreate() override;
    void onFirstFrame() override;

    void play_btn_presssed();
    void play_btn_presssed_G3();
    void open_character_selection();
    void back_pressed_character();
    void open_weapon_selection();
    void back_of_level_selection_pressed();
    void level_btn_pressed(int level_no_pressed);
    void play_btn_level();
    void open_store();
    void setting_btn_pressed();
    void back_of_settings_panel();
    void language_change();
    void language_selection_panel(int lang_id);
    void music_clicked(SceneObject* button_clicked);
    void sound_clicked(SceneObject* sound_btnClicked);
    void update_coins();
    void more_game_pressed();
    void more_game_pressed_1();
    void fb_link();
    void privacy_link();
    void rate_us_main_menu();
    void simple_share();
    void exit_rate();
    void yes_or_no(int temp);
    void show_pop_up();
    void close_btn_rate_us();
    void close_btn_share_us();
    void close_share_btn();
    void show_ad_without_date_checker(const std::string& ad_is);
    void show_ad_with_date_checker(const std::string& ad_is);
    void Show_Banner() {}
    void Hide_Banner() {}
    void exit() {}
    // The way back from a prompt or a selection screen: that panel off, the main menu on.
    void back_to_main_menu(SceneObject* panel);
    // Closes a screen opened over another (the weapon and store screens), which shows again.
    void close_panel(SceneObject* panel);
    // Opens a prompt over the menu: the main menu off, that panel on.
    void open_panel(SceneObject* panel);

  private:
    PrefStore& prefs();
    void click();
    void quit();
    // Switches a panel, or logs once that the scene left it unset.
    void show(Ref<SceneObject>& panel, const char* field, bool on);
    void openLink(std::string MenuLinks::*address, const char* which);

    std::vector<std::string> reportedMissing_;
};

}  // namespace sb::shell
