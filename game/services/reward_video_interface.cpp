/*
 * Runs a rewarded-video button from offer to payout. Activation and the first frame set its
 * visibility, a press asks the ad service for a video, and the service's answer comes back through
 * CompleteMethod, which either has the level's IngameGui add the coins or pays into the stored
 * total and opens a panel. panel_close_button ends the second path by hiding both the button's
 * object and the panel.
 */
#include "game/services/reward_video_interface.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/hud/ingame_gui.hpp"
#include "game/names/tags.hpp"
#include "game/progression/pref_keys.hpp"

namespace sb::services {

void reward_video_interface::describe(TypeBuilder<reward_video_interface>& t) {
    t.field("is_double_coins", &reward_video_interface::is_double_coins)
        .field("is_any_panel_to_enable", &reward_video_interface::is_any_panel_to_enable)
        .field("random_coins_or_not", &reward_video_interface::random_coins_or_not)
        .field("how_much_coins_to_give", &reward_video_interface::how_much_coins_to_give)
        .field("random_range_start", &reward_video_interface::random_range_start)
        .field("random_range_end", &reward_video_interface::random_range_end)
        .field("panel_to_enable_for_reward", &reward_video_interface::panel_to_enable_for_reward)
        .field("coins_text", &reward_video_interface::coins_text)
        .field("ingameGUI_script", &reward_video_interface::ingameGUI_script)
        .op("double_coins_pressed", &reward_video_interface::double_coins_pressed)
        .op("panel_close_button", &reward_video_interface::panel_close_button);
}

void reward_video_interface::showWhileAVideoIsThere() {
    const PlatformKind kind = world().system<Platform>().kind();
    // Other platforms leave the object's active state alone, so there the button stays as the
    // scene set it.
    if (kind != PlatformKind::Android && kind != PlatformKind::IPhone) return;
    object().setActive(world().system<Advertising>().service().isRewardedVideoAvailable());
}

void reward_video_interface::double_coins_pressed() {
    // The service may answer at once (no video): the button is hidden first, as the player expects.
    Ref<reward_video_interface> self(this);
    const bool hide = is_double_coins;
    if (hide) object().setActive(false);
    world().system<Advertising>().service().showRewardedVideo(
        [self](bool completed, const std::string& network) {
            // The answer may arrive after this component is gone, so the callback goes through the
            // Ref and drops the result when it is empty.
            if (reward_video_interface* button = self.get()) button->CompleteMethod(completed, network);
        });
}

void reward_video_interface::CompleteMethod(bool completed, const std::string& /*network*/) {
    if (!completed) return;
    // Doubling wins when both flags are set, and returns before any coins are added to the stored
    // total here.
    if (is_double_coins) {
        if (!ingameGUI_script) ingameGUI_script = world().findWithTag(tags::ingamegui);
        hud::IngameGui* gui = ingameGUI_script ? ingameGUI_script->getComponent<hud::IngameGui>() : nullptr;
        if (gui)
            gui->reward_video_add_coins();
        else
            Log::info("ADS", "a doubling video ended outside a level; nothing to double");
        object().setActive(false);
        return;
    }
    if (!is_any_panel_to_enable) return;
    if (panel_to_enable_for_reward) panel_to_enable_for_reward->setActive(true);
    int amount = how_much_coins_to_give;
    // With 5 and 8 the draw gives 5, 6 or 7; an empty or reversed range, such as 8 and 8, pays the
    // start value.
    if (random_coins_or_not)
        amount = random_range_end > random_range_start ? Random::range(random_range_start, random_range_end)
                                                       : random_range_start;
    if (coins_text) coins_text->setText(std::to_string(amount));
    PrefStore& store = world().system<PrefStore>();
    // The coins are added even when no panel or text is assigned.
    store.setInt(progression::keys::total_coins, store.getInt(progression::keys::total_coins) + amount);
}

void reward_video_interface::panel_close_button() {
    object().setActive(false);
    if (panel_to_enable_for_reward) panel_to_enable_for_reward->setActive(false);
}

}  // namespace sb::services
