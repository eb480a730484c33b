/*
 * Calls typeOf once for each of the services components listed, after the UI and promotion types;
 * a new component needs its own line to be registered the same way.
 */
#include "game/services/register_services_types.hpp"

#include "engine/ui/ui_types.hpp"

#include "game/promotion/register_promotion_types.hpp"
#include "game/services/banner_handler_script.hpp"
#include "game/services/level_complete_analytics.hpp"
#include "game/services/level_fail_analytics.hpp"
#include "game/services/level_start_analytics.hpp"
#include "game/services/reward_video_interface.hpp"
#include "game/services/screen_resolution_analytics.hpp"
#include "game/services/store_open_analytics.hpp"

namespace sb::services {

void registerServicesTypes() {
    // The components below hold fields of such types, for example the reward button's Text.
    registerUiTypes();
    promotion::registerPromotionTypes();
    typeOf<reward_video_interface>();
    typeOf<BannerHandlerScript>();
    typeOf<level_Start_analytics>();
    typeOf<level_complete_analytics>();
    typeOf<level_fail_analytics>();
    typeOf<screen_resolution_analytics>();
    typeOf<store_open_analytics>();
}

}  // namespace sb::services
