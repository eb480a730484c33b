// preloadingscene: the start-up scene's conductor. On creation it chooses the development or release
// set-up; on its first frame it fills the first-run defaults, starts loading the main menu in the
// background with its activation held back, and either asks the consent question (when the
// advertising service has no recorded answer) or goes straight on to the start-up loading bar, whose
// end lets the main menu in.
#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

#include "game/promotion/country_gate.hpp"

namespace sb {
class SceneLoad;
}  // namespace sb

namespace sb::shell {

class preloadingscene : public Component {
    REFLECT_TYPE(preloadingscene, Component)
  public:
    // The scene the start-up scene hands over to.
    static constexpr const char* kMainMenuScene = "main_menu";

    bool can_show_direct_rate_us = false;
    // Shared by the whole run: when true the country gate never applies.
    static inline ProcessWide<bool>& ignore_country = promotion::ignore_country;
    bool can_ignour_country = false;
    bool doNotIncreaseCoins = false;
    bool doNotAlterDateChecker = false;
    Ref<SceneObject> ads_obj;
    Ref<SceneObject> loading_panel;
    Ref<SceneObject> dialog;  // the consent question
    std::shared_ptr<SceneLoad> asyncOperation;
    // The object of the release-date check (read_date).
    Ref<SceneObject> date_checker;
    int default_coins = 10;

    static void describe(TypeBuilder<preloadingscene>& t);
    void onCreate() override;
    void onFirstFrame() override;

    // The consent dialog's two answers: true accepted, false declined.
    void yes_consent(bool temp);
    void consent_taken();
    void start_loading();
    // Lets the main menu start as soon as its background load is done.
    void now_start();
    void MakeTestingModeEnable();

  private:
    void refreshCountDisplays();

    // Set once consent is settled: a second answer in the same moment (two fingers on both
    // buttons) changes nothing, and the advertising service starts once.
    bool consentSettled_ = false;
};

}  // namespace sb::shell
