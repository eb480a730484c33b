/*
 * Runs the main menu as a set of panels switched by named operations. onCreate restores the time
 * scale, then onFirstFrame fills in default preferences, copies stored settings into the fields
 * and picks the opening panel. The menu's own panels are switched through show, which tolerates
 * one the scene left unset; panels passed in as arguments are switched directly. A chosen level
 * travels in the shared game_data level number, after which the loading panel is switched on and
 * told by message to load the level scene.
 */
#include "game/shell/main_menu_1.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"

#include "game/localisation/language_changer_manager.hpp"
#include "game/names/messages.hpp"
#include "game/names/tags.hpp"
#include "game/progression/first_values.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/shell/country_gate.hpp"
#include "game/shell/gated_interstitial.hpp"
#include "game/shell/main_menu_shared.hpp"
#include "game/shell/menu_links.hpp"
#include "game/shell/play_fx.hpp"
#include "game/shell/share.hpp"
#include "game/shell/stored_sound_settings.hpp"

namespace sb::shell {

namespace {

namespace keys = progression::keys;
constexpr const char* kModule = "MENU";
// Every level plays in this one scene; game_data's level number selects its content.
constexpr const char* kLevelScene = "1";

}  // namespace

// Fields and operations are registered under their exact member names, odd spellings included, so
// anything that refers to them by string depends on those spellings. show reports a missing panel
// under the same names.
void main_menu_1::describe(TypeBuilder<main_menu_1>& t) {
    t.field("banner_panel", &main_menu_1::banner_panel)
        .field("play_btn", &main_menu_1::play_btn)
        .field("coins_text", &main_menu_1::coins_text)
        .field("isMusicMute", &main_menu_1::isMusicMute)
        .field("isSoundMute", &main_menu_1::isSoundMute)
        .field("close_btn", &main_menu_1::close_btn)
        .field("level_selection_panel", &main_menu_1::level_selection_panel)
        .field("setting_menu_panel", &main_menu_1::setting_menu_panel)
        .field("main_menu_panel", &main_menu_1::main_menu_panel)
        .field("Weapon_Selection", &main_menu_1::Weapon_Selection)
        .field("character_selection", &main_menu_1::character_selection)
        .field("rate_us_panel", &main_menu_1::rate_us_panel)
        .field("store_panel", &main_menu_1::store_panel)
        .field("loading_panel", &main_menu_1::loading_panel)
        .field("want_to_rate", &main_menu_1::want_to_rate)
        .field("share_panel", &main_menu_1::share_panel)
        .field("total_coins", &main_menu_1::total_coins)
        .field("level_no", &main_menu_1::level_no)
        .field("levels_unlocked", &main_menu_1::levels_unlocked)
        .field("ads_obj", &main_menu_1::ads_obj)
        .field("once", &main_menu_1::once)
        .field("anim", &main_menu_1::anim)
        .field("languages_panel", &main_menu_1::languages_panel)
        .op("play_btn_presssed", &main_menu_1::play_btn_presssed)
        .op("play_btn_presssed_G3", &main_menu_1::play_btn_presssed_G3)
        .op("open_character_selection", &main_menu_1::open_character_selection)
        .op("back_pressed_character", &main_menu_1::back_pressed_character)
        .op("open_weapon_selection", &main_menu_1::open_weapon_selection)
        .op("back_of_level_selection_pressed", &main_menu_1::back_of_level_selection_pressed)
        .op("level_btn_pressed", &main_menu_1::level_btn_pressed)
        .op("play_btn_level", &main_menu_1::play_btn_level)
        .op("open_store", &main_menu_1::open_store)
        .op("setting_btn_pressed", &main_menu_1::setting_btn_pressed)
        .op("back_of_settings_panel", &main_menu_1::back_of_settings_panel)
        .op("language_change", &main_menu_1::language_change)
        .op("language_selection_panel", &main_menu_1::language_selection_panel)
        .op("music_clicked", &main_menu_1::music_clicked)
        .op("sound_clicked", &main_menu_1::sound_clicked)
        .op("update_coins", &main_menu_1::update_coins)
        .op("more_game_pressed", &main_menu_1::more_game_pressed)
        .op("more_game_pressed_1", &main_menu_1::more_game_pressed_1)
        .op("fb_link", &main_menu_1::fb_link)
        .op("privacy_link", &main_menu_1::privacy_link)
        .op("rate_us_main_menu", &main_menu_1::rate_us_main_menu)
        .op("simple_share", &main_menu_1::simple_share)
        .op("exit_rate", &main_menu_1::exit_rate)
        .op("yes_or_no", &main_menu_1::yes_or_no)
        .op("show_pop_up", &main_menu_1::show_pop_up)
        .op("close_btn_rate_us", &main_menu_1::close_btn_rate_us)
        .op("close_btn_share_us", &main_menu_1::close_btn_share_us)
        .op("close_share_btn", &main_menu_1::close_share_btn)
        .op("show_ad_without_date_checker", &main_menu_1::show_ad_without_date_checker)
        .op("show_ad_with_date_checker", &main_menu_1::show_ad_with_date_checker)
        .op("Show_Banner", &main_menu_1::Show_Banner)
        .op("Hide_Banner", &main_menu_1::Hide_Banner)
        .op("exit", &main_menu_1::exit)
        .op("back_to_main_menu", &main_menu_1::back_to_main_menu)
        .op("open_panel", &main_menu_1::open_panel)
        .op("close_panel", &main_menu_1::close_panel);
}

void main_menu_1::onCreate() {
    // A level left paused (its start panel, its results) must not leave the menu frozen. The host
    // paces frames at 60 per second already.
    world().setTimeScale(1.0f);
    // A tagged object replaces whatever the scene data put in ads_obj; if none is found, that
    // value stays.
    if (SceneObject* ads = world().findWithTag(tags::ads_obj)) ads_obj = Ref<SceneObject>(ads);
}

void main_menu_1::onFirstFrame() {
    PrefStore& store = prefs();
    PhysicsWorld::of(world()).setGravity2D({0.0f, 0.0f});
    // The defaults have to be in the store before the reads below, which would otherwise meet
    // missing keys on a first run.
    progression::fillMainMenuDefaults(store);
    show(banner_panel, "banner_panel", true);
    if (banner_panel) world().send(*banner_panel, messages::screen_change);

    // The stored "yes" means muted; any other string leaves the flag false.
    isMusicMute = store.getString(keys::Music) == "yes";
    isSoundMute = store.getString(keys::Sound) == "yes";
    level_no = progression::game_data::Instance()->get_level_no();
    levels_unlocked = level_no;

    // The flag is cleared as it is used, so it steers a single opening. It is checked before the
    // language question, and since this branch doesn't store language_selected, a player who
    // hasn't been asked yet still can be on a later visit.
    if (*main_menu_shared::coming_from_inner_scene) {
        show(main_menu_panel, "main_menu_panel", false);
        show(level_selection_panel, "level_selection_panel", true);
        *main_menu_shared::coming_from_inner_scene = false;
    } else if (!countryGateApplies(store) && !store.hasKey(keys::language_selected)) {
        // The player picks a language first; the key is stored now, so the panel opens only once.
        store.setInt(keys::language_selected, 1);
        show(languages_panel, "languages_panel", true);
        show(main_menu_panel, "main_menu_panel", false);
    } else {
        show(languages_panel, "languages_panel", false);
        show(main_menu_panel, "main_menu_panel", true);
    }
    // This field is a copy taken once per visit; the label is written from the store by
    // update_coins.
    total_coins = store.getInt(keys::total_coins);
    update_coins();
}

// ---- shared helpers ----

PrefStore& main_menu_1::prefs() {
    return world().system<PrefStore>();
}

void main_menu_1::click() {
    askForTheClick(world());
}

void main_menu_1::quit() {
    world().system<Platform>().quit();
}

// The reference may be unset, so the caller also passes the field's name for the log. Callers that
// go on to use the panel, for instance to send it a message, must test it themselves.
void main_menu_1::show(Ref<SceneObject>& panel, const char* field, bool on) {
    if (panel) {
        panel->setActive(on);
        return;
    }
    // Remembering by field name gives one warning per missing panel however often its button is
    // pressed. The list belongs to this component, so a newly created menu reports again.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), field) != reportedMissing_.end()) return;
    reportedMissing_.emplace_back(field);
    Log::warning(kModule, "main_menu_1 on \"" + object().name() + "\" has no " + field +
                              " in its scene data; that part of the menu is skipped");
}

// The pointer to member picks which address of MenuLinks to open, so the link buttons share one
// path and differ only in the member and the word passed with it.
void main_menu_1::openLink(std::string MenuLinks::*address, const char* which) {
    openMenuLink(world(), address, which);
}

// ---- panels ----

void main_menu_1::play_btn_presssed() {
    show(main_menu_panel, "main_menu_panel", false);
    show(level_selection_panel, "level_selection_panel", true);
    click();
    // Decorations may be unset one by one; they aren't reported as missing panels are.
    for (Ref<SceneObject>& decoration : anim)
        if (decoration) decoration->setActive(false);
    show(close_btn, "close_btn", false);
}

// Leads to character selection instead of level selection, and unlike play_btn_presssed leaves
// close_btn as it is.
void main_menu_1::play_btn_presssed_G3() {
    show(main_menu_panel, "main_menu_panel", false);
    show(character_selection, "character_selection", true);
    click();
    for (Ref<SceneObject>& decoration : anim)
        if (decoration) decoration->setActive(false);
}

// Reaches the same panel as play_btn_presssed_G3, but also changes how the canvas is drawn and
// leaves the decorations alone.
void main_menu_1::open_character_selection() {
    // The fighters' showroom is drawn by a camera behind the panel, so the canvas is drawn by it too.
    if (Canvas* canvas = object().getComponent<Canvas>())
        canvas->setRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    show(main_menu_panel, "main_menu_panel", false);
    show(character_selection, "character_selection", true);
    click();
}

void main_menu_1::back_pressed_character() {
    show(character_selection, "character_selection", false);
    show(main_menu_panel, "main_menu_panel", true);
}

void main_menu_1::open_weapon_selection() {
    // The character panel isn't switched off here, only sent a message, and only while it is
    // visible in the hierarchy. It is therefore still there when close_panel takes the weapon
    // screen away.
    if (character_selection && character_selection->activeInHierarchy())
        world().send(*character_selection, messages::make_character_disable);
    show(Weapon_Selection, "Weapon_Selection", true);
    click();
}

// Goes back to character selection, not to the main menu, and restores the close button that
// play_btn_presssed hid.
void main_menu_1::back_of_level_selection_pressed() {
    show(level_selection_panel, "level_selection_panel", false);
    show(character_selection, "character_selection", true);
    show(close_btn, "close_btn", true);
    click();
}

void main_menu_1::level_btn_pressed(int level_no_pressed) {
    level_no = level_no_pressed;
    // The number must be in game_data before the load starts, because the level scene is the same
    // for all levels: pressing level 7 stores 7 here and still loads scene "1".
    progression::game_data::Instance()->level_no = level_no_pressed;
    show(level_selection_panel, "level_selection_panel", false);
    // The panel goes on before it gets its message, since its activation resets the loading state
    // that start_loading relies on.
    show(loading_panel, "loading_panel", true);
    if (loading_panel) world().send(*loading_panel, messages::start_loading, kLevelScene);
    // The level's start undoes the pause.
    world().setTimeScale(0.0f);
    click();
}

// Starts a level without choosing one: the number already in game_data decides which. Unlike
// level_btn_pressed it neither stops game time nor hides level selection.
void main_menu_1::play_btn_level() {
    show(loading_panel, "loading_panel", true);
    if (loading_panel) world().send(*loading_panel, messages::start_loading, kLevelScene);
}

void main_menu_1::open_store() {
    click();
    show(store_panel, "store_panel", true);
    // As with the weapon screen, a visible character panel stays on under the store and is only
    // told to put its character away.
    if (character_selection && character_selection->activeInHierarchy())
        world().send(*character_selection, messages::make_character_disable);
}

void main_menu_1::setting_btn_pressed() {
    click();
    show(main_menu_panel, "main_menu_panel", false);
    show(setting_menu_panel, "setting_menu_panel", true);
}

void main_menu_1::back_of_settings_panel() {
    click();
    show(main_menu_panel, "main_menu_panel", true);
    show(setting_menu_panel, "setting_menu_panel", false);
}

// Opens the language choice on request, without the country and first-visit checks that
// onFirstFrame makes.
void main_menu_1::language_change() {
    show(languages_panel, "languages_panel", true);
    show(main_menu_panel, "main_menu_panel", false);
    click();
}

void main_menu_1::language_selection_panel(int lang_id) {
    // The translating components read the stored language when they show their text; the keyed
    // path's registry reads the new language's file now.
    prefs().setInt(keys::language_selected, lang_id);
    // The call carries no language id, so the store has to hold the new one by now. Without a
    // registry the choice is still stored and the panels still change.
    if (localisation::Language_Changer_Manager* registry = localisation::Language_Changer_Manager::Instance())
        registry->language_has_been_changed();
    show(languages_panel, "languages_panel", false);
    show(main_menu_panel, "main_menu_panel", true);
    click();
}

// A null panel is skipped, and the main menu comes back all the same.
void main_menu_1::back_to_main_menu(SceneObject* panel) {
    click();
    if (panel) panel->setActive(false);
    show(main_menu_panel, "main_menu_panel", true);
}

// The main menu isn't touched, because the screen underneath was never switched off.
void main_menu_1::close_panel(SceneObject* panel) {
    click();
    if (panel) panel->setActive(false);
}

void main_menu_1::open_panel(SceneObject* panel) {
    click();
    show(main_menu_panel, "main_menu_panel", false);
    if (panel) panel->setActive(true);
}

// ---- switches, coins ----

void main_menu_1::music_clicked(SceneObject* button_clicked) {
    // The click is asked for before the switch flips, so the request is made under the old
    // setting; sound_clicked keeps the same order.
    click();
    // The flag takes the state flipSwitch returns. Music and sound differ in the key and in the
    // message meant for their button, sprite_swap here and sprite_swap2 there.
    isMusicMute = flipSwitch(world(), keys::Music, button_clicked, messages::sprite_swap);
}

void main_menu_1::sound_clicked(SceneObject* sound_btnClicked) {
    click();
    isSoundMute = flipSwitch(world(), keys::Sound, sound_btnClicked, messages::sprite_swap2);
}

// Reads the preference afresh instead of total_coins, so calling this after the stored coins
// change is enough to bring the label up to date.
void main_menu_1::update_coins() {
    if (coins_text) coins_text->setText(std::to_string(prefs().getInt(keys::total_coins)));
}

// ---- links, rating, sharing, leaving ----

void main_menu_1::more_game_pressed() {
    click();
    openLink(&MenuLinks::more_games_link, "more-games");
}

void main_menu_1::more_game_pressed_1() {
    click();
    openLink(&MenuLinks::more_games_link1, "second more-games");
}

void main_menu_1::fb_link() {
    click();
    openLink(&MenuLinks::fb_link, "social-page");
}

void main_menu_1::privacy_link() {
    click();
    openLink(&MenuLinks::privacy_link, "privacy");
}

void main_menu_1::rate_us_main_menu() {
    click();
    // The press is recorded before the link is opened, so it counts whatever becomes of the page.
    prefs().setInt(keys::rate_us_pressed, 1);
    openLink(&MenuLinks::rate_us_link, "rate");
}

// The Share component is looked up in the scene at each press; the click is asked for even when
// there is none.
void main_menu_1::simple_share() {
    if (Share* share = world().findObjectOfType<Share>())
        share->CallShare();
    else
        Log::warning(kModule, "the scene has no Share component; nothing shared");
    click();
}

// The stored answer decides: -1 counts as unanswered and brings up the question, 1 opens the
// rating panel, and anything else, such as a stored 0, quits at once. The question comes up once
// per visit, so a second exit with the answer still at -1 finds once set and quits.
void main_menu_1::exit_rate() {
    show(main_menu_panel, "main_menu_panel", false);
    const int answer = prefs().getInt(keys::yes_no_rate_us);
    if (!once && answer == -1) {
        show(want_to_rate, "want_to_rate", true);
        once = true;
    } else if (answer == 1) {
        show(rate_us_panel, "rate_us_panel", true);  // its close button quits
    } else {
        quit();
    }
}

// Takes 1 for yes and 0 for no; other values do nothing and leave the question open. The answer is
// stored before the rating panel opens or the game quits, so exit_rate won't ask again.
void main_menu_1::yes_or_no(int temp) {
    if (temp == 1) {
        show(want_to_rate, "want_to_rate", false);
        prefs().setInt(keys::yes_no_rate_us, 1);
        show(rate_us_panel, "rate_us_panel", true);
    } else if (temp == 0) {
        show(want_to_rate, "want_to_rate", false);
        prefs().setInt(keys::yes_no_rate_us, 0);
        quit();
    }
}

// Opens the rating panel without looking at the stored answer. Closing it through
// close_btn_rate_us quits the game, as it does on the exit path.
void main_menu_1::show_pop_up() {
    show(rate_us_panel, "rate_us_panel", true);
}

void main_menu_1::close_btn_rate_us() {
    click();
    quit();
}

void main_menu_1::close_btn_share_us() {
    click();
    quit();
}

// Unlike close_btn_share_us, this also switches the share panel off before quitting.
void main_menu_1::close_share_btn() {
    click();
    show(share_panel, "share_panel", false);
    quit();
}

// Goes straight to the ad service, without the gates that show_ad_with_date_checker asks through
// showGatedInterstitial.
void main_menu_1::show_ad_without_date_checker(const std::string& ad_is) {
    world().system<Advertising>().service().showInterstitial(ad_is);
}

void main_menu_1::show_ad_with_date_checker(const std::string& ad_is) {
    showGatedInterstitial(world(), ad_is);
}

}  // namespace sb::shell
