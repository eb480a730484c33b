// IngameGui: the level's interface canvas, on the object tagged "ingamegui" beside GameManager. It
// shows the clock, the item counts, the special-move cooldowns and the boss bar, opens and closes the
// pause, help and in-level store panels, leaves the level through the loading panel, and at the end
// of the level turns into the results screen: it shows what the level's settlement (game/progression)
// paid, asks for a rating, and pays the coin doubling and the share bonus through the same module.
// The fighters and the level flow read its interface objects through fighters::IIngameGui.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

#include "game/fighters/ingame_gui_link.hpp"
#include "game/level/level_clock_display.hpp"

namespace sb {
class Button;
class Image;
class Text;
class PrefStore;
}  // namespace sb

namespace sb::level {
class GameManager;
}

namespace sb::progression {
struct LevelSettlement;
class LevelPayRules;
}  // namespace sb::progression

namespace sb::hud {

class store_item_controller;

class IngameGui : public Component, public fighters::IIngameGui, public level::ILevelClockDisplay {
    REFLECT_TYPE(IngameGui, Component)
  public:
    // The rate prompt's counter, one for the program, 1 at its start.
    struct SharedCounter {
        int value = 1;
    };
    static inline ProcessWide<SharedCounter> rate_us_iterator;
    static inline ProcessWide<int> ads_counter;

    static constexpr int kMedicKitHealth = 30;
    static constexpr float kBossBarHideSeconds = 2.0f;
    static constexpr float kRankCheckDelaySeconds = 0.4f;

    // Read by the fighter and enemy components at their first frame.
    Ref<SceneObject> EnemyHealthBar;
    Ref<SceneObject> Hit_Button;
    Ref<SceneObject> dEFEND_bTN;
    Ref<SceneObject> MAinCamera;
    Ref<SceneObject> SecondCamera;
    std::vector<Ref<SceneObject>> Second_Cams_Left;
    std::vector<Ref<SceneObject>> SecondCams_Right;
    Ref<SceneObject> rate_us_check_panel;
    Ref<SceneObject> JoyStick_Obj_Outer;
    std::vector<Ref<SceneObject>> btns;
    Ref<SceneObject> BossHealthBar;
    Ref<Image> boss_image_bar_to_fill;
    // The level's voice and ambience; off while paused, in the store and after the end.
    Ref<SceneObject> vocals_sound;
    // Their images receive the joystick touches.
    Ref<SceneObject> Joy_stick;
    Ref<SceneObject> Joy_stick_handle;
    Ref<Button> SwapController;
    Ref<SceneObject> ingame_panel;
    Ref<SceneObject> level_fail_panel;
    Ref<SceneObject> level_success_panel;
    Ref<SceneObject> store_panel;
    Ref<SceneObject> loading_panel;
    Ref<SceneObject> pause_panel;
    Ref<SceneObject> rate_us_panel;
    Ref<SceneObject> share_us_panel;
    Ref<SceneObject> doubled_panel;
    Ref<SceneObject> share_added_coins;
    Ref<SceneObject> help_panel;
    Ref<SceneObject> controls;
    Ref<SceneObject> intant_power_go;  // the instant power kill's effect
    Ref<SceneObject> rank_reward_show_panel;
    Ref<SceneObject> reload_btn;
    Ref<Text> power_count;
    Ref<Text> medi_kit_count;
    Ref<Text> game_end_total_coins;
    Ref<Text> game_end_total_time;
    Ref<Text> game_end_enemies_killed;
    Ref<Text> double_coins_text;
    // Seconds since the level scene loaded, fed by the level clock; it counts up.
    float time_remain = 0.0f;
    Ref<Text> time_remain_text;
    Ref<Text> bullets;
    Ref<Text> level_failed_total_coins;
    Ref<Text> level_failed_total_time;
    Ref<Text> level_failed_enemies_killed;
    Ref<Text> rank_number;
    int total_power_packs = 0;
    int total_medic_packs = 0;
    int total_coins = 0;
    bool game_status = false;  // true: won
    int level_no = 0;          // the chosen level, copied at the first frame
    Ref<SceneObject> ads_obj;
    bool should_show_rate_us = false;
    bool once = false;
    bool game_ended_bool = false;  // true once the level has ended; freezes the clock
    float time_taken_to_com_level = 0.0f;
    Ref<level::GameManager> game_manager_script;
    Ref<store_item_controller> store_controller;
    int enemies_killed = 0;
    int level_coins = 0;
    int level_rank_reward = 0;
    Ref<Image> Hurricane_Refresh_Content;  // cooldown overlay over the hurricane button
    bool is_Waiting_For_Hurricane = false;
    float waitTime_For_Hurricane = 7.0f;
    bool once_Hurricane = false;
    float time_Remaining_Hurricane = 0.0f;
    Ref<Image> Sword_Refresh_Content;  // cooldown overlay over the sword button
    bool is_Waiting_For_Sword = false;
    float waitTime_For_Sword = 12.0f;
    bool once_Sword = false;
    float time_Remaining_Sword = 0.0f;
    bool isMusicMute = false;
    bool isSoundMute = false;
    int counter_velue = 0;
    // The action buttons hidden during grabs and special moves.
    std::vector<Ref<SceneObject>> UI_Buttons_Game;
    int total_Butt_Kicks = 0;
    Ref<Text> Butt_Kick_Text;
    Ref<SceneObject> Joy_Stick;  // carries the joystick handler

    static void describe(TypeBuilder<IngameGui>& t);
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    // fighters::IIngameGui
    SceneObject* enemyHealthBar() const override { return EnemyHealthBar.get(); }
    SceneObject* hitButton() const override { return Hit_Button.get(); }
    SceneObject* defendButton() const override { return dEFEND_bTN.get(); }
    SceneObject* mainCamera() const override { return MAinCamera.get(); }
    SceneObject* secondCamera() const override { return SecondCamera.get(); }
    const std::vector<Ref<SceneObject>>& secondCamsLeft() const override { return Second_Cams_Left; }
    const std::vector<Ref<SceneObject>>& secondCamsRight() const override { return SecondCams_Right; }
    SceneObject* joystickOuter() const override { return JoyStick_Obj_Outer.get(); }
    SceneObject* storePanel() const override { return store_panel.get(); }
    void Remove_Ui_Buttons() override;
    void Make_Ui_Buttons_True() override;
    void Hide_Banner() override;
    void show_ad_without_date_checker(const std::string& ad_is) override;

    // Called by other components.
    void make_controls_false();
    // Shows the three item counts (called by store_item_controller).
    void set_items_gui_values(int power_value, int medic_pack_value, int butt_Kick);
    // Redraws the clock from time_remain, "MM:SS" with each part rounded to the nearest whole number.
    void update_time_gui();
    // The level clock's tick: the seconds since the level loaded, shown at once.
    void showLevelTime(float secondsSinceLoad) override {
        time_remain = secondsSinceLoad;
        update_time_gui();
    }
    void Show_Banner();
    // The interstitial only when neither the country gate nor the release gate applies.
    void show_ad_with_date_checker(const std::string& ad_is);

    // Bound to the interface's buttons.
    void game_pause();
    void resume_pressed();
    void restart_btn_pressed();
    void home_btn_pressed();
    void next_btn_pressed();
    void open_help_panel();
    void resume_help();
    void medic_presssed();
    void intant_power_btn_pressed();
    void back_of_store_ingame();
    void Refresh_Hurricane();
    void Refresh_Sword();
    void music_clicked(SceneObject* button_clicked);
    void sound_clicked(SceneObject* sound_btnClicked);
    void ShowBossHealthBar();
    void UpdateBossHealthBar(float percentage);
    void HideOnDestroy();
    void display_bullets(int i);
    void reload_btn_active();
    void reload_btn_pressed();
    void DeactiveIngamePanel();
    void setActiveIngamePanel();
    void more_game_pressed();
    void fb_link();
    void simple_rate_us();
    void Set_Butt_Kick_Gui_Values(int butt_Kick);

    // End of the level and the results screen.
    void game_ended(bool status);
    void calculate_scores();
    void oprn_rate_check();
    void check_is_heyzap_avail();
    void yes_or_no(int temp);
    void rate_us_pressed();
    void rate_us_clossed();
    void share_game();
    void share_close_btn();
    void ok_pressed_doubled();
    void ok_pressed_share_added_coins();
    void rank_reward_show_back();
    // Paid when a rewarded video offered to double the coins was watched to its end.
    void reward_video_add_coins();
    // Starts the rank check (a timed routine): 0.4 s later at most one rank is gained.
    void check_for_rank();

    // The clock's text for t seconds, and the results screen's level time.
    static std::string clockText(float t);
    static std::string levelTimeText(float t);

  private:
    struct Cooldown {
        Ref<Image>& overlay;
        bool& waiting;
        float& waitTime;
        bool& finished;
        float& remaining;
    };
    Cooldown hurricane();
    Cooldown sword();
    void startCooldown(Cooldown cooldown, Tag counterTag);
    void advanceCooldown(Cooldown cooldown);

    Routine rankCheck();
    // The results of a won level: the success panel with the coins, time and kills of the record.
    void showSettlement(const progression::LevelSettlement& settled);
    PrefStore& prefs();
    progression::LevelPayRules payRules();
    // Switches a panel, or logs once that the scene left it unset.
    void show(Ref<SceneObject>& panel, const char* field, bool on);
    void write(Ref<Text>& text, const char* field, const std::string& value);
    void setJoystickTouches(bool on);
    void clickSound();
    void openLink(const char* which);
    void warnMissing(const char* field);

    std::vector<std::string> reportedMissing_;
};

}  // namespace sb::hud
