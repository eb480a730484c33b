#include "game/shell/preloadingscene.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/first_values.hpp"
#include "game/promotion/read_date.hpp"
#include "game/shell/game_manager1.hpp"

namespace sb::shell {

// start_loading is not an operation of the scene data: its name is the loading panels' named message,
// which carries a scene name, and the start-up scene's own step takes none.
void preloadingscene::describe(TypeBuilder<preloadingscene>& t) {
    t.field("can_show_direct_rate_us", &preloadingscene::can_show_direct_rate_us)
        .field("can_ignour_country", &preloadingscene::can_ignour_country)
        .field("doNotIncreaseCoins", &preloadingscene::doNotIncreaseCoins)
        .field("doNotAlterDateChecker", &preloadingscene::doNotAlterDateChecker)
        .field("ads_obj", &preloadingscene::ads_obj)
        .field("loading_panel", &preloadingscene::loading_panel)
        .field("dialog", &preloadingscene::dialog)
        .field("date_checker", &preloadingscene::date_checker)
        .field("default_coins", &preloadingscene::default_coins)
        .op("yes_consent", &preloadingscene::yes_consent)
        .op("consent_taken", &preloadingscene::consent_taken)
        .op("now_start", &preloadingscene::now_start)
        .op("MakeTestingModeEnable", &preloadingscene::MakeTestingModeEnable);
}

void preloadingscene::onCreate() {
    if (world().system<Platform>().isDevelopmentBuild()) {
        MakeTestingModeEnable();
    } else {
        can_ignour_country = false;
        default_coins = progression::startupCoins(false, doNotIncreaseCoins);
    }
}

void preloadingscene::MakeTestingModeEnable() {
    // A development build counts the release date as passed.
    if (date_checker && !doNotAlterDateChecker)
        if (auto* check = date_checker->getComponent<promotion::read_date>()) {
            check->expected_year = 2010;
            check->Check_For_Release();
        }
    can_ignour_country = true;
    default_coins = progression::startupCoins(true, doNotIncreaseCoins);
}

void preloadingscene::onFirstFrame() {
    *ignore_country = can_ignour_country;

    progression::fillStartupDefaults(world().system<PrefStore>(), {default_coins, can_show_direct_rate_us});
    // The stored volumes, a fresh store's just written or those the player set on a later launch.
    GameManager1::loadVolumes(world().system<PrefStore>());
    GameManager1::applyVolumes(world());
    refreshCountDisplays();

    asyncOperation = world().scenes().loadSceneInBackground(kMainMenuScene);
    asyncOperation->setAllowActivation(false);

    if (!world().system<Advertising>().service().consentWasSet()) {
        if (dialog) {
            dialog->setActive(true);
            return;  // the dialog's answer goes on through yes_consent
        }
        // Waiting for an answer nobody can give would hold the game on this screen for good.
        Log::warning("SHELL", object().path() +
                                  ": preloadingscene has no dialog to ask for consent; "
                                  "going on without an answer");
    }
    if (dialog) dialog->setActive(false);
    consent_taken();
}

void preloadingscene::refreshCountDisplays() {
    // The coin and item count displays belong to the shop's screens; the start-up scene has none of
    // them yet, so there is nothing to refresh.
}

void preloadingscene::yes_consent(bool temp) {
    if (consentSettled_) return;
    world().system<Advertising>().service().setConsent(temp);
    if (dialog) dialog->setActive(false);
    consent_taken();
}

void preloadingscene::consent_taken() {
    if (consentSettled_) return;
    consentSettled_ = true;
    world().system<Advertising>().service().initialize();
    start_loading();
}

void preloadingscene::start_loading() {
    if (loading_panel) {
        loading_panel->setActive(true);
        return;  // its bar lets the main menu in once filled
    }
    Log::warning("SHELL", object().path() +
                              ": preloadingscene has no loading_panel; the main menu "
                              "starts as soon as it is loaded");
    now_start();
}

void preloadingscene::now_start() {
    if (asyncOperation) asyncOperation->setAllowActivation(true);
}

}  // namespace sb::shell
