/*
 * Runs the in-level interface: item counts and clock, pause, help and store panels, special-move
 * cooldowns, the boss bar and the results screen. Other components and the buttons drive it
 * through named operations; its own frame update only advances the two cooldowns. A level ends in
 * game_ended, which stops the clock display and then either shows the fail panel or goes on to
 * calculate_scores, where the payout is made first and the panels are filled from its result. The
 * level's coins stay in level_coins, which the share and doubling bonuses later build on.
 */
#include "game/hud/ingame_gui.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/fighters/health_system.hpp"
#include "game/fighters/joy_stick_handler.hpp"
#include "game/hud/store_item_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/names/messages.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/level_settlement.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/progression/rank_standing.hpp"
#include "game/shell/country_gate.hpp"
#include "game/shell/gated_interstitial.hpp"
#include "game/shell/main_menu_shared.hpp"
#include "game/shell/play_fx.hpp"
#include "game/shell/share_notice.hpp"
#include "game/shell/stored_sound_settings.hpp"

namespace sb::hud {

namespace {

constexpr const char* kModule = "HUD";
namespace keys = progression::keys;

// The "00" format of a number: the nearest whole number (halves away from zero), at least two digits.
std::string twoDigits(double value) {
    // The longest long long takes 20 characters with its sign, so 32 bytes hold any value and its
    // terminator.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(std::llround(value)));
    return buffer;
}

// The level-complete analytics component of the success panel, when it carries one. The panel is still
// hidden at this point, so the operation is called directly rather than by a named message.
void reportLevelComplete(SceneObject& panel, int levelPlayed) {
    // The operation is looked up by name in each component's type, so the panel's analytics type
    // need not be known here. Components without it are passed over, and a panel that has none
    // reports nothing.
    const NameId push = messages::push_level_complete_data.name().id();
    for (size_t i = 0; i < panel.componentCount(); ++i) {
        Component& component = panel.component(i);
        if (const OpInfo* op = component.type().op(push)) op->invoke(component, Value(levelPlayed));
    }
}

progression::game_data& gameData() {
    // The instance must exist by the time this is called, since its pointer is dereferenced
    // straight away.
    return *progression::game_data::Instance();
}

}  // namespace

// The field strings tie the members to the scene data and the operation strings are the names that
// callers and buttons use. Renaming a member therefore must leave its string alone, odd spelling
// included, or the data and the bindings no longer find it.
void IngameGui::describe(TypeBuilder<IngameGui>& t) {
    t.field("EnemyHealthBar", &IngameGui::EnemyHealthBar)
        .field("Hit_Button", &IngameGui::Hit_Button)
        .field("dEFEND_bTN", &IngameGui::dEFEND_bTN)
        .field("MAinCamera", &IngameGui::MAinCamera)
        .field("SecondCamera", &IngameGui::SecondCamera)
        .field("Second_Cams_Left", &IngameGui::Second_Cams_Left)
        .field("SecondCams_Right", &IngameGui::SecondCams_Right)
        .field("rate_us_check_panel", &IngameGui::rate_us_check_panel)
        .field("JoyStick_Obj_Outer", &IngameGui::JoyStick_Obj_Outer)
        .field("btns", &IngameGui::btns)
        .field("BossHealthBar", &IngameGui::BossHealthBar)
        .field("boss_image_bar_to_fill", &IngameGui::boss_image_bar_to_fill)
        .field("vocals_sound", &IngameGui::vocals_sound)
        .field("Joy_stick", &IngameGui::Joy_stick)
        .field("Joy_stick_handle", &IngameGui::Joy_stick_handle)
        .field("SwapController", &IngameGui::SwapController)
        .field("ingame_panel", &IngameGui::ingame_panel)
        .field("level_fail_panel", &IngameGui::level_fail_panel)
        .field("level_success_panel", &IngameGui::level_success_panel)
        .field("store_panel", &IngameGui::store_panel)
        .field("loading_panel", &IngameGui::loading_panel)
        .field("pause_panel", &IngameGui::pause_panel)
        .field("rate_us_panel", &IngameGui::rate_us_panel)
        .field("share_us_panel", &IngameGui::share_us_panel)
        .field("doubled_panel", &IngameGui::doubled_panel)
        .field("share_added_coins", &IngameGui::share_added_coins)
        .field("help_panel", &IngameGui::help_panel)
        .field("controls", &IngameGui::controls)
        .field("intant_power_go", &IngameGui::intant_power_go)
        .field("rank_reward_show_panel", &IngameGui::rank_reward_show_panel)
        .field("reload_btn", &IngameGui::reload_btn)
        .field("power_count", &IngameGui::power_count)
        .field("medi_kit_count", &IngameGui::medi_kit_count)
        .field("game_end_total_coins", &IngameGui::game_end_total_coins)
        .field("game_end_total_time", &IngameGui::game_end_total_time)
        .field("game_end_enemies_killed", &IngameGui::game_end_enemies_killed)
        .field("double_coins_text", &IngameGui::double_coins_text)
        .field("time_remain", &IngameGui::time_remain)
        .field("time_remain_text", &IngameGui::time_remain_text)
        .field("bullets", &IngameGui::bullets)
        .field("level_failed_total_coins", &IngameGui::level_failed_total_coins)
        .field("level_failed_total_time", &IngameGui::level_failed_total_time)
        .field("level_failed_enemies_killed", &IngameGui::level_failed_enemies_killed)
        .field("rank_number", &IngameGui::rank_number)
        .field("total_power_packs", &IngameGui::total_power_packs)
        .field("total_medic_packs", &IngameGui::total_medic_packs)
        .field("total_coins", &IngameGui::total_coins)
        .field("game_status", &IngameGui::game_status)
        .field("level_no", &IngameGui::level_no)
        .field("ads_obj", &IngameGui::ads_obj)
        .field("should_show_rate_us", &IngameGui::should_show_rate_us)
        .field("once", &IngameGui::once)
        .field("game_ended_bool", &IngameGui::game_ended_bool)
        .field("time_taken_to_com_level", &IngameGui::time_taken_to_com_level)
        .field("game_manager_script", &IngameGui::game_manager_script)
        .field("store_controller", &IngameGui::store_controller)
        .field("enemies_killed", &IngameGui::enemies_killed)
        .field("level_coins", &IngameGui::level_coins)
        .field("level_rank_reward", &IngameGui::level_rank_reward)
        .field("Hurricane_Refresh_Content", &IngameGui::Hurricane_Refresh_Content)
        .field("is_Waiting_For_Hurricane", &IngameGui::is_Waiting_For_Hurricane)
        .field("waitTime_For_Hurricane", &IngameGui::waitTime_For_Hurricane)
        .field("once_Hurricane", &IngameGui::once_Hurricane)
        .field("time_Remaining_Hurricane", &IngameGui::time_Remaining_Hurricane)
        .field("Sword_Refresh_Content", &IngameGui::Sword_Refresh_Content)
        .field("is_Waiting_For_Sword", &IngameGui::is_Waiting_For_Sword)
        .field("waitTime_For_Sword", &IngameGui::waitTime_For_Sword)
        .field("once_Sword", &IngameGui::once_Sword)
        .field("time_Remaining_Sword", &IngameGui::time_Remaining_Sword)
        .field("isMusicMute", &IngameGui::isMusicMute)
        .field("isSoundMute", &IngameGui::isSoundMute)
        .field("counter_velue", &IngameGui::counter_velue)
        .field("UI_Buttons_Game", &IngameGui::UI_Buttons_Game)
        .field("total_Butt_Kicks", &IngameGui::total_Butt_Kicks)
        .field("Butt_Kick_Text", &IngameGui::Butt_Kick_Text)
        .field("Joy_Stick", &IngameGui::Joy_Stick)
        // Called by other components.
        .op("game_ended", &IngameGui::game_ended)
        .op("make_controls_false", &IngameGui::make_controls_false)
        .op("update_time_gui", &IngameGui::update_time_gui)
        .op("Remove_Ui_Buttons", &IngameGui::Remove_Ui_Buttons)
        .op("Make_Ui_Buttons_True", &IngameGui::Make_Ui_Buttons_True)
        .op("reward_video_add_coins", &IngameGui::reward_video_add_coins)
        .op("Hide_Banner", &IngameGui::Hide_Banner)
        .op("Show_Banner", &IngameGui::Show_Banner)
        .op("show_ad_without_date_checker", &IngameGui::show_ad_without_date_checker)
        .op("show_ad_with_date_checker", &IngameGui::show_ad_with_date_checker)
        // Bound to buttons and controls.
        .op("game_pause", &IngameGui::game_pause)
        .op("resume_pressed", &IngameGui::resume_pressed)
        .op("restart_btn_pressed", &IngameGui::restart_btn_pressed)
        .op("home_btn_pressed", &IngameGui::home_btn_pressed)
        .op("next_btn_pressed", &IngameGui::next_btn_pressed)
        .op("open_help_panel", &IngameGui::open_help_panel)
        .op("resume_help", &IngameGui::resume_help)
        .op("medic_presssed", &IngameGui::medic_presssed)
        .op("intant_power_btn_pressed", &IngameGui::intant_power_btn_pressed)
        .op("back_of_store_ingame", &IngameGui::back_of_store_ingame)
        .op("Refresh_Hurricane", &IngameGui::Refresh_Hurricane)
        .op("Refresh_Sword", &IngameGui::Refresh_Sword)
        .op("music_clicked", &IngameGui::music_clicked)
        .op("sound_clicked", &IngameGui::sound_clicked)
        .op("ShowBossHealthBar", &IngameGui::ShowBossHealthBar)
        .op("UpdateBossHealthBar", &IngameGui::UpdateBossHealthBar)
        .op("HideOnDestroy", &IngameGui::HideOnDestroy)
        .op("display_bullets", &IngameGui::display_bullets)
        .op("reload_btn_active", &IngameGui::reload_btn_active)
        .op("reload_btn_pressed", &IngameGui::reload_btn_pressed)
        .op("DeactiveIngamePanel", &IngameGui::DeactiveIngamePanel)
        .op("setActiveIngamePanel", &IngameGui::setActiveIngamePanel)
        .op("more_game_pressed", &IngameGui::more_game_pressed)
        .op("fb_link", &IngameGui::fb_link)
        .op("simple_rate_us", &IngameGui::simple_rate_us)
        .op("Set_Butt_Kick_Gui_Values", &IngameGui::Set_Butt_Kick_Gui_Values)
        // The results screen.
        .op("calculate_scores", &IngameGui::calculate_scores)
        .op("oprn_rate_check", &IngameGui::oprn_rate_check)
        .op("check_is_heyzap_avail", &IngameGui::check_is_heyzap_avail)
        .op("yes_or_no", &IngameGui::yes_or_no)
        .op("rate_us_pressed", &IngameGui::rate_us_pressed)
        .op("rate_us_clossed", &IngameGui::rate_us_clossed)
        .op("share_game", &IngameGui::share_game)
        .op("share_close_btn", &IngameGui::share_close_btn)
        .op("ok_pressed_doubled", &IngameGui::ok_pressed_doubled)
        .op("ok_pressed_share_added_coins", &IngameGui::ok_pressed_share_added_coins)
        .op("rank_reward_show_back", &IngameGui::rank_reward_show_back)
        .op("check_for_rank", &IngameGui::check_for_rank)
        .implements<fighters::IIngameGui>()
        .implements<level::ILevelClockDisplay>();
}

PrefStore& IngameGui::prefs() {
    return world().system<PrefStore>();
}

progression::LevelPayRules IngameGui::payRules() {
    return progression::LevelPayRules::of(world().resources());
}

void IngameGui::onCreate() {
    // An object found by tag replaces the one from the scene data; when none is found, the
    // reference from the scene data stays.
    if (SceneObject* ads = world().findWithTag(tags::ads_obj)) ads_obj = ads;
    // These three are described fields, so the scene data can bring other values in; each level
    // has to start with a running clock display at zero.
    game_ended_bool = false;
    time_taken_to_com_level = 0.0f;
    time_remain = 0.0f;
}

void IngameGui::onFirstFrame() {
    PrefStore& store = prefs();
    // Written only when the key is absent, so an existing count survives the start of a level.
    if (!store.hasKey(keys::next_btn_counter)) store.setInt(keys::next_btn_counter, 0);
    // The level's GameManager sits on the object with this tag. Without such an object the
    // reference from the scene data is kept.
    if (SceneObject* hud = world().findWithTag(tags::ingamegui))
        game_manager_script = hud->getComponent<level::GameManager>();
    if (SceneObject* items = world().findWithTag(tags::store_item_controller))
        store_controller = items->getComponent<store_item_controller>();
    // Copied once per level: the payout, the level report and the rank check use this copy, while
    // the rating prompts ask game_data for its number at the time.
    level_no = gameData().level_no;
    game_ended_bool = false;
    total_coins = store.getInt(keys::total_coins);
}

void IngameGui::onFrame() {
    advanceCooldown(hurricane());
    advanceCooldown(sword());
}

// ---- shared helpers ----

void IngameGui::warnMissing(const char* field) {
    // Looked up first because callers such as the clock display ask for the same field again and
    // again; the log gets one warning for it.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), field) != reportedMissing_.end()) return;
    reportedMissing_.emplace_back(field);
    Log::warning(kModule, "IngameGui on \"" + object().name() + "\" has no " + field +
                              " in its scene data; that part of the interface is skipped");
}

void IngameGui::show(Ref<SceneObject>& panel, const char* field, bool on) {
    if (panel)
        panel->setActive(on);
    else
        warnMissing(field);
}

void IngameGui::write(Ref<Text>& text, const char* field, const std::string& value) {
    if (text)
        text->setText(value);
    else
        warnMissing(field);
}

void IngameGui::setJoystickTouches(bool on) {
    // Both parts are optional here: a null one, or one without an Image, is passed over without a
    // warning.
    for (Ref<SceneObject>* part : {&Joy_stick, &Joy_stick_handle}) {
        if (!*part) continue;
        if (Image* image = (*part)->getComponent<Image>()) image->setRaycastTarget(on);
    }
}

void IngameGui::clickSound() {
    shell::askForTheClick(world(), MAinCamera.get());
}

void IngameGui::openLink(const char* which) {
    Log::info(kModule,
              std::string("the ") + which +
                  " address comes with the store-link table of the promotion catalogue; nothing opened");
}

// ---- called by other components ----

void IngameGui::make_controls_false() {
    show(controls, "controls", false);
}

void IngameGui::set_items_gui_values(int power_value, int medic_pack_value, int butt_Kick) {
    // These fields are copies for display. The medic and power buttons check the stored counts
    // instead, so a caller has to pass the current numbers or the labels disagree with what a
    // press does.
    total_power_packs = power_value;
    total_medic_packs = medic_pack_value;
    total_Butt_Kicks = butt_Kick;
    write(power_count, "power_count", std::to_string(power_value));
    write(medi_kit_count, "medi_kit_count", std::to_string(medic_pack_value));
    write(Butt_Kick_Text, "Butt_Kick_Text", std::to_string(butt_Kick));
}

std::string IngameGui::clockText(float t) {
    const double minutes = std::floor(static_cast<double>(t) / 60.0);
    const double rest = std::fmod(static_cast<double>(t), 60.0);
    return twoDigits(minutes) + ":" + twoDigits(rest);
}

std::string IngameGui::levelTimeText(float t) {
    // The fraction of a second is cut off, so 125.9 reads "02:05". Minutes are not carried into
    // hours: 3600 seconds read "60:00".
    const auto minutes = static_cast<long long>(std::floor(static_cast<double>(t) / 60.0));
    const auto seconds = static_cast<long long>(std::floor(static_cast<double>(t))) % 60;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, seconds);
    return buffer;
}

void IngameGui::update_time_gui() {
    // After the end of the level the label and time_taken_to_com_level keep their last values,
    // even if the clock goes on calling. time_remain itself is not held here.
    if (game_ended_bool) return;
    write(time_remain_text, "time_remain_text", clockText(time_remain));
    time_taken_to_com_level = time_remain;
}

void IngameGui::Remove_Ui_Buttons() {
    for (Ref<SceneObject>& button : UI_Buttons_Game)
        if (button) button->setActive(false);
}

void IngameGui::Make_Ui_Buttons_True() {
    for (Ref<SceneObject>& button : UI_Buttons_Game)
        if (button) button->setActive(true);
}

void IngameGui::Show_Banner() {
    world().system<Advertising>().service().showBanner(BannerPosition::BOTTOM, BannerType::SmartBanner);
}

void IngameGui::Hide_Banner() {
    world().system<Advertising>().service().hideBanner();
}

void IngameGui::show_ad_without_date_checker(const std::string& ad_is) {
    // The service itself leaves an unlisted provider name to its own choice.
    world().system<Advertising>().service().showInterstitial(ad_is);
}

void IngameGui::show_ad_with_date_checker(const std::string& ad_is) {
    shell::showGatedInterstitial(world(), ad_is);
}

// ---- pause, help, store, leaving ----

void IngameGui::game_pause() {
    // resume_pressed takes these steps back one by one, apart from the interstitial, so a step
    // added here needs its opposite there.
    Show_Banner();
    world().system<Advertising>().service().showInterstitial();
    // The stick is closed through its handler's own flag, beside the time scale. A missing stick
    // object is reported; a stick without a handler is passed over silently.
    if (Joy_Stick) {
        if (auto* handler = Joy_Stick->getComponent<fighters::Joy_Stick_Handler>())
            handler->Can_Use_Joystick = false;
    } else {
        warnMissing("Joy_Stick");
    }
    show(vocals_sound, "vocals_sound", false);
    // Game time stands still from here until resume_pressed sets the scale back to 1.
    world().setTimeScale(0.0f);
    show(pause_panel, "pause_panel", true);
}

void IngameGui::resume_pressed() {
    Hide_Banner();
    show(vocals_sound, "vocals_sound", true);
    world().setTimeScale(1.0f);
    show(pause_panel, "pause_panel", false);
    if (Joy_Stick) {
        if (auto* handler = Joy_Stick->getComponent<fighters::Joy_Stick_Handler>())
            handler->Can_Use_Joystick = true;
    } else {
        warnMissing("Joy_Stick");
    }
}

void IngameGui::restart_btn_pressed() {
    Hide_Banner();
    show(loading_panel, "loading_panel", true);
    // The panel is switched on before the message goes out, because a named message is no way to
    // reach a hidden panel; keep this order in all three leaving buttons.
    if (loading_panel) world().send(*loading_panel, messages::start_loading_loaded);
}

void IngameGui::home_btn_pressed() {
    Hide_Banner();
    show(loading_panel, "loading_panel", true);
    if (loading_panel) world().send(*loading_panel, messages::start_loading, "main_menu");
    world().setTimeScale(0.0f);
}

void IngameGui::next_btn_pressed() {
    // Unlike home_btn_pressed, this sets coming_from_inner_scene before the loading starts and
    // leaves the time scale alone.
    Hide_Banner();
    *shell::main_menu_shared::coming_from_inner_scene = true;
    show(loading_panel, "loading_panel", true);
    if (loading_panel) world().send(*loading_panel, messages::start_loading, "main_menu");
}

void IngameGui::open_help_panel() {
    // The scale is set to fixed values, 0 here and 1 in resume_help; no earlier value is
    // remembered.
    world().setTimeScale(0.0f);
    show(help_panel, "help_panel", true);
}

void IngameGui::resume_help() {
    show(help_panel, "help_panel", false);
    world().setTimeScale(1.0f);
}

void IngameGui::medic_presssed() {
    // With no kit in the store of preferences, the press opens the store panel instead of healing,
    // and vocals_sound stays off until back_of_store_ingame.
    if (prefs().getInt(keys::Player_Medic) <= 0) {
        show(vocals_sound, "vocals_sound", false);
        show(store_panel, "store_panel", true);
        return;
    }
    // Without the controller the press ends here and no kit is spent. The order on the line that
    // follows matters too: livingFighter() is dereferenced only once use_medic_kit has returned
    // true.
    if (!store_controller) return warnMissing("store_item_controller");
    // The kit heals only the living fighter it was spent on; no kit spent, no heal.
    if (store_controller->use_medic_kit()) store_controller->livingFighter()->AddHealth(kMedicKitHealth);
}

void IngameGui::intant_power_btn_pressed() {
    // With a count of 0 or less the press leads to the store panel, as for the medic kit, and the
    // strike is not started.
    if (prefs().getInt(keys::Intant_Power_Kill) <= 0) {
        show(vocals_sound, "vocals_sound", false);
        show(store_panel, "store_panel", true);
        return;
    }
    if (store_controller) store_controller->consume_power_strike();
    if (intant_power_go)
        world().send(*intant_power_go, messages::StartCurrent);
    else
        warnMissing("intant_power_go");
}

void IngameGui::back_of_store_ingame() {
    // Takes back what the two empty-count branches did. They do not stop game time when they open
    // the store, so no time scale is restored here.
    show(vocals_sound, "vocals_sound", true);
    show(store_panel, "store_panel", false);
}

// ---- special-move cooldowns ----

IngameGui::Cooldown IngameGui::hurricane() {
    // The values follow the order of Cooldown's members: overlay, waiting, waitTime, finished,
    // remaining. The struct is passed by value, so its members have to refer to these fields for
    // startCooldown and advanceCooldown to have a lasting effect.
    return {Hurricane_Refresh_Content, is_Waiting_For_Hurricane, waitTime_For_Hurricane, once_Hurricane,
            time_Remaining_Hurricane};
}

IngameGui::Cooldown IngameGui::sword() {
    return {Sword_Refresh_Content, is_Waiting_For_Sword, waitTime_For_Sword, once_Sword,
            time_Remaining_Sword};
}

void IngameGui::startCooldown(Cooldown cooldown, Tag counterTag) {
    if (cooldown.overlay) {
        // While the overlay is a touch target it catches the touches meant for the button beneath.
        cooldown.overlay->setRaycastTarget(true);
        cooldown.overlay->setFillAmount(1.0f);
    }
    // Set before Start_Work goes out, so a counter that reads the remaining time on that message
    // finds the full wait.
    cooldown.remaining = cooldown.waitTime;
    if (SceneObject* counter = world().findWithTag(counterTag)) world().send(*counter, messages::Start_Work);
    // advanceCooldown ends a cooldown only while this is false; left true from the previous round,
    // the overlay would empty and go on blocking the button.
    cooldown.finished = false;
    cooldown.waiting = true;
    // Half transparent, so the button beneath stays visible while it is blocked; advanceCooldown
    // takes the alpha to 0 at the end.
    if (cooldown.overlay) cooldown.overlay->setAlpha(0.5f);
}

void IngameGui::advanceCooldown(Cooldown cooldown) {
    Image* overlay = cooldown.overlay.get();
    // The overlay's fill amount is the cooldown's clock, so without an overlay there is nothing to
    // advance.
    if (!overlay) return;
    // The fill drops from 1 to 0 over waitTime seconds. With a wait of 10 and frames of 0.02
    // seconds each frame takes off 0.002, which makes 500 frames. The test for a positive wait
    // keeps the division away from zero.
    if (cooldown.waiting && cooldown.waitTime > 0.0f)
        overlay->setFillAmount(overlay->fillAmount() - (1.0f / cooldown.waitTime) * clock().frameTime);
    else if (cooldown.waiting)
        overlay->setFillAmount(0.0f);  // a cooldown of no length is over at once
    // The finished flag lets this run once per cooldown. It does not ask for waiting, so an
    // overlay that starts out empty and unfinished is also made invisible and untouchable on the
    // first frame, leaving its button free.
    if (overlay->fillAmount() <= 0.0f && !cooldown.finished) {
        cooldown.finished = true;
        cooldown.waiting = false;
        overlay->setAlpha(0.0f);
        overlay->setRaycastTarget(false);
    }
}

void IngameGui::Refresh_Hurricane() {
    // startCooldown passes over a missing overlay without a word, so the warning is given here;
    // the flags are set and the counter is started all the same.
    if (!Hurricane_Refresh_Content) warnMissing("Hurricane_Refresh_Content");
    startCooldown(hurricane(), tags::Time_Controller);
}

void IngameGui::Refresh_Sword() {
    if (!Sword_Refresh_Content) warnMissing("Sword_Refresh_Content");
    startCooldown(sword(), tags::Time_Controller_sword);
}

// ---- pause panel switches, boss bar, bullets, links ----

void IngameGui::music_clicked(SceneObject* button_clicked) {
    // The click is asked for before the switch is flipped, and isMusicMute then keeps what
    // flipSwitch returns.
    clickSound();
    isMusicMute = shell::flipSwitch(world(), keys::Music, button_clicked, messages::sprite_swap);
}

void IngameGui::sound_clicked(SceneObject* sound_btnClicked) {
    // Passes a swap message of its own, sprite_swap2 where music_clicked has sprite_swap, and asks
    // for no click itself.
    isSoundMute = shell::flipSwitch(world(), keys::Sound, sound_btnClicked, messages::sprite_swap2);
}

void IngameGui::ShowBossHealthBar() {
    show(BossHealthBar, "BossHealthBar", true);
}

void IngameGui::UpdateBossHealthBar(float percentage) {
    if (!boss_image_bar_to_fill) return warnMissing("boss_image_bar_to_fill");
    // Despite its name the value is a share, not a figure out of 100: it goes unchanged into the
    // fill amount, where 1 is a full bar.
    boss_image_bar_to_fill->setFillAmount(percentage);
    // Only an exact 0 puts the bar away, so the caller has to clamp the health share; a slightly
    // negative one leaves the bar up. The delay keeps the emptied bar on view for a moment, and
    // the call is scheduled by operation name, which must match the one in describe.
    if (percentage == 0.0f) schedule("HideOnDestroy", kBossBarHideSeconds);
}

void IngameGui::HideOnDestroy() {
    show(BossHealthBar, "BossHealthBar", false);
}

void IngameGui::display_bullets(int i) {
    write(bullets, "bullets", std::to_string(i));
    // The joystick takes touches again with the next bullet count that arrives while the reload
    // button is on screen; reload_btn_active and reload_btn_pressed are what take them away.
    if (reload_btn && reload_btn->activeInHierarchy()) setJoystickTouches(true);
}

void IngameGui::reload_btn_active() {
    setJoystickTouches(false);
}

void IngameGui::reload_btn_pressed() {
    setJoystickTouches(false);
}

void IngameGui::DeactiveIngamePanel() {
    show(ingame_panel, "ingame_panel", false);
}

void IngameGui::setActiveIngamePanel() {
    show(ingame_panel, "ingame_panel", true);
}

void IngameGui::more_game_pressed() {
    clickSound();
    openLink("more-games");
}

void IngameGui::fb_link() {
    openLink("social-page");
}

void IngameGui::simple_rate_us() {
    openLink("rate");
}

// Does nothing: the number reaches Butt_Kick_Text through set_items_gui_values, and the operation
// stays registered for callers that use its name.
void IngameGui::Set_Butt_Kick_Gui_Values(int /*butt_Kick*/) {}

// ---- end of the level ----

void IngameGui::game_ended(bool status) {
    show(vocals_sound, "vocals_sound", false);
    // Set before the scores are worked out, so update_time_gui no longer changes the shown time
    // from here on.
    game_ended_bool = true;
    game_status = status;
    // A lost level stops at the fail panel: no payout, no level report and no rating prompt. A won
    // one goes through calculate_scores and its payout with each call, so the caller should
    // announce the end once.
    if (!status) {
        show(level_fail_panel, "level_fail_panel", true);
        return;
    }
    calculate_scores();
}

void IngameGui::calculate_scores() {
    Show_Banner();
    world().system<Advertising>().service().showInterstitial();

    // Only wins come here from game_ended, hence the fixed true. time_remain goes in as the
    // seconds played, whatever its name suggests, and is the figure the results screen shows as
    // the level's time.
    const progression::LevelOutcome outcome{true, level_no, time_remain,
                                            *level::GameManager::total_enemies_killed};
    // The payout comes before the display because showSettlement only shows the numbers returned
    // here and works out none of its own.
    const progression::LevelSettlement settled = progression::payLevel(prefs(), outcome, payRules());
    // Every win is reported, replays included.
    if (level_success_panel) reportLevelComplete(*level_success_panel, level_no);
    showSettlement(settled);

    // Levels 1 and 2 end without a rating question; from level 3 on, the stored answer decides
    // what appears.
    if (gameData().level_no >= 3) oprn_rate_check();
    // Game time runs at normal speed behind the results, whatever scale was in force when the
    // level ended.
    world().setTimeScale(1.0f);
}

void IngameGui::showSettlement(const progression::LevelSettlement& settled) {
    // The settlement is copied into the fields before any panel appears. level_coins matters
    // beyond this screen, since share_game and reward_video_add_coins pass it on as the amount
    // their bonus starts from.
    total_coins = settled.totalCoins;
    enemies_killed = settled.outcome.enemiesKilled;
    level_coins = settled.levelCoins;
    level_rank_reward = settled.rankValue;

    show(ingame_panel, "ingame_panel", false);
    show(pause_panel, "pause_panel", false);
    show(level_success_panel, "level_success_panel", true);

    write(game_end_total_coins, "game_end_total_coins", std::to_string(level_coins));
    write(game_end_total_time, "game_end_total_time", levelTimeText(settled.outcome.secondsPlayed));
    write(game_end_enemies_killed, "game_end_enemies_killed", std::to_string(enemies_killed));
}

void IngameGui::oprn_rate_check() {
    // The question itself appears only while the stored value is -1. yes_or_no replaces that with
    // 1 or 0, so after an answer a later win either goes straight to the rating prompt's own check
    // or shows nothing.
    switch (prefs().getInt(keys::yes_no_rate_us)) {
        case -1:
            show(rate_us_check_panel, "rate_us_check_panel", true);
            break;
        case 1:
            check_is_heyzap_avail();
            break;
        default:
            break;  // 0: the player does not like the game; never asked again
    }
}

void IngameGui::check_is_heyzap_avail() {
    // Counts each pass through this check, whether or not the prompt is shown.
    ++rate_us_iterator->value;
    // The prompt needs a rate button that was never pressed and a level number divisible by 4. As
    // the results screen asks from level 3 on, levels 4, 8 and 12 can show it, while level 5
    // closes both prompts instead.
    if (prefs().getInt(keys::rate_us_pressed) == 0 && gameData().level_no % 4 == 0) {
        should_show_rate_us = false;
        show(rate_us_panel, "rate_us_panel", true);
    } else {
        show(rate_us_panel, "rate_us_panel", false);
        show(share_us_panel, "share_us_panel", false);
    }
}

void IngameGui::yes_or_no(int temp) {
    // A value other than 0 or 1 stores nothing and leaves the question open.
    if (temp == 1) {
        show(rate_us_check_panel, "rate_us_check_panel", false);
        prefs().setInt(keys::yes_no_rate_us, 1);
        // A yes goes on to the rating prompt within the same press, after the question is closed
        // and the answer stored; on a level not divisible by 4 nothing more appears.
        check_is_heyzap_avail();
    } else if (temp == 0) {
        show(rate_us_check_panel, "rate_us_check_panel", false);
        prefs().setInt(keys::yes_no_rate_us, 0);
        Log::info(kModule, "the rate button that turns into a more-games button comes with the main menu");
    }
}

void IngameGui::rate_us_pressed() {
    // Stored as soon as the button is pressed, whatever becomes of the link, and from then on
    // check_is_heyzap_avail no longer shows the prompt.
    prefs().setInt(keys::rate_us_pressed, 1);
    openLink("rate");
    show(rate_us_panel, "rate_us_panel", false);
}

void IngameGui::rate_us_clossed() {
    // Closing leaves the stored key alone, so the prompt can return at the next level divisible by
    // 4.
    show(rate_us_panel, "rate_us_panel", false);
}

void IngameGui::share_game() {
    PrefStore& store = prefs();
    store.setInt(keys::share_us_propmt, 1);
    // On a platform that is neither of the two named below, the sheet and its notice are left out
    // and the rest of the method runs the same.
    Platform& platform = world().system<Platform>();
    // The phone's sheet shows itself; the desktop's copies the text, and the notice says so.
    if (platform.kind() == PlatformKind::Android || platform.kind() == PlatformKind::Desktop)
        shell::ShareNotice::tell(world(), platform.shareSheet().share({"Street Brawl", "Street Brawl",
                                                                       "Play Street Brawl with me!"}));
    // The bonus is paid whether or not the sheet was shown or used.
    level_coins =
        progression::payResultsBonus(store, progression::ResultsBonus::Share, level_coins, payRules());
    // level_coins has just been replaced by the amount with the bonus, so the results label is
    // written again to agree with it.
    write(game_end_total_coins, "game_end_total_coins", std::to_string(level_coins));
    // The confirmation takes the place of the prompt; ok_pressed_share_added_coins later closes
    // both, which does no harm to one already closed.
    show(share_us_panel, "share_us_panel", false);
    show(share_added_coins, "share_added_coins", true);
}

void IngameGui::share_close_btn() {
    show(share_us_panel, "share_us_panel", false);
}

void IngameGui::ok_pressed_doubled() {
    show(doubled_panel, "doubled_panel", false);
}

void IngameGui::ok_pressed_share_added_coins() {
    show(share_us_panel, "share_us_panel", false);
    show(share_added_coins, "share_added_coins", false);
}

void IngameGui::rank_reward_show_back() {
    show(rank_reward_show_panel, "rank_reward_show_panel", false);
}

void IngameGui::reward_video_add_coins() {
    // The bonus starts from level_coins as it stands, so coins added by an earlier share are part
    // of the amount passed in. The result is stored back, and both labels below show that same
    // figure.
    level_coins = progression::payResultsBonus(prefs(), progression::ResultsBonus::RewardedDoubling,
                                               level_coins, payRules());
    show(doubled_panel, "doubled_panel", true);
    write(double_coins_text, "double_coins_text", std::to_string(level_coins));
    write(game_end_total_coins, "game_end_total_coins", std::to_string(level_coins));
}

void IngameGui::check_for_rank() {
    // The check waits before it does its work, so it runs as a routine and the caller gets control
    // back without waiting for the rank.
    startRoutine("check_for_rank", rankCheck());
}

Routine IngameGui::rankCheck() {
    // The stored values are looked at only after this delay, so what was written in the meantime
    // counts towards the rank.
    co_await seconds(kRankCheckDelaySeconds);
    const progression::RankStanding standing = progression::updateRank(prefs(), level_no);
    // Without a gain the label keeps the text it has; updateRank has run in either case.
    if (standing.gained) write(rank_number, "rank_number", std::to_string(standing.rank));
}

}  // namespace sb::hud
