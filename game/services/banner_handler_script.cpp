/*
 * On each activation, picks between hiding and showing the rotating banner. It first makes sure it
 * has a banner script, looking one up by tag and keeping it, then leaves early when offline or
 * without an Advertising system, and last asks the ad service whether a network banner is up. The
 * early exits leave the rotating banner as it was.
 */
#include "game/services/banner_handler_script.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/ad_service.hpp"

#include "game/names/tags.hpp"
#include "game/promotion/custom_banner_timer.hpp"
#include "game/promotion/promotion_links.hpp"

namespace sb::services {

namespace {
constexpr const char* kModule = "ADS";

// Errors in development builds, plain messages otherwise.
void report(World& world, const std::string& text) {
    if (promotion::isDevelopmentBuild(world))
        Log::error(kModule, text);
    else
        Log::info(kModule, text);
}
}  // namespace

void BannerHandlerScript::describe(TypeBuilder<BannerHandlerScript>& t) {
    t.field("hideOnThisPanel", &BannerHandlerScript::hideOnThisPanel)
        .field("banner_script", &BannerHandlerScript::banner_script);
}

void BannerHandlerScript::onActivate() {
    if (!banner_script) {
        report(world(),
               "Banner Script has not been assigned to " + object().name() + ", trying to get it from tag");
        SceneObject* holder = world().findWithTag(tags::custom_banner_timer);
        if (!holder) {
            report(world(), "Could not find custom_banner_timer tag on any gameobject");
            return;
        }
        auto* found = holder->getComponent<promotion::custom_banner_timer>();
        if (!found) {
            report(world(), "Could not find custom_banner_timer script on it's gameobject");
            return;
        }
        // Kept in the field, so later activations skip the tag lookup while the reference holds.
        banner_script = found;
    }
    if (promotion::deviceOffline(world())) return;
    Advertising* advertising = world().findSystem<Advertising>();
    if (!advertising) {
        if (promotion::isDevelopmentBuild(world()))
            Log::error(kModule, "I got ADvertizement gameobject as null");
        return;
    }
    // Either condition is enough to close; with no network banner up and the flag unset, the
    // rotating one opens.
    if (advertising->service().isBannerOnScreen() || hideOnThisPanel)
        banner_script->close_btn_banner();
    else
        banner_script->on_btn_banner();
}

}  // namespace sb::services
