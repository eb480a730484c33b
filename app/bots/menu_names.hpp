// What the bots press outside a level, as a person finds it on the screen: the controls are named by
// what their click does (control_selector.hpp), so a change of the menus' layout or names does not
// blind them.
#pragma once

#include <string>
#include <string_view>

namespace sb::bots::menu {

// The start-up scene's consent question: the bots agree.
inline constexpr std::string_view kAcceptConsent = "@preloadingscene.yes_consent(true)";
// The language panel of a first launch: the first language.
inline constexpr std::string_view kFirstLanguage = "@main_menu_1.language_selection_panel(1)";
inline constexpr std::string_view kPlay = "@main_menu_1.play_btn_presssed_G3";
// The fighter screen: the arrows, the shown fighter's buy button (locked) and its select button
// (owned, on to level selection).
inline constexpr std::string_view kNextFighter = "@character_selection.next_character_btn_click";
inline constexpr std::string_view kPreviousFighter = "@character_selection.prev_character_btn_click";
inline constexpr std::string_view kBuyFighter = "@character_selection.buy_character";
inline constexpr std::string_view kSelectFighter = "@character_selection.next_pressed";
// The level selection's button of level n, and its way back to the fighter screen.
inline std::string levelButton(int n) {
    return "@level_selection_locking.level_btn_pressed(" + std::to_string(n) + ")";
}
inline constexpr std::string_view kLevelSelectionBack = "@level_selection_locking.back_pressed";
// The most level buttons a level selection shows.
inline constexpr int kMostLevelButtons = 24;
// What closes the results screen's pop-ups, as a person would close them before going on: the
// question whether they enjoy the game (no), the rate prompt, the rank reward, the share prompt and
// the coin notices.
inline constexpr std::string_view kResultsPopUpCloses[] = {
    "@IngameGui.yes_or_no(0)",    "@IngameGui.rate_us_clossed",    "@IngameGui.rank_reward_show_back",
    "@IngameGui.share_close_btn", "@IngameGui.ok_pressed_doubled", "@IngameGui.ok_pressed_share_added_coins"};
// The game's own full-screen promotion, over a menu, a level's start or its results: closed, as a
// person closes an advertisement.
inline constexpr std::string_view kCloseOwnInterstitial = "@Custom_Interstitial.close_btn";
// The results screen's buttons.
inline constexpr std::string_view kNextLevel = "@IngameGui.next_btn_pressed";
inline constexpr std::string_view kRetry = "@IngameGui.restart_btn_pressed";

}  // namespace sb::bots::menu
