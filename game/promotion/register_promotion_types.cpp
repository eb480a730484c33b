/*
 * Makes the promotion module's types known to reflection, beginning with the UI types and the link
 * record's resource kind, then the record and the components. It has to run before content that
 * names these types is loaded.
 */
#include "game/promotion/register_promotion_types.hpp"

#include "engine/ui/ui_types.hpp"

#include "game/promotion/can_enable.hpp"
#include "game/promotion/custom_ad_panel.hpp"
#include "game/promotion/custom_ad_static.hpp"
#include "game/promotion/custom_banner.hpp"
#include "game/promotion/custom_banner_timer.hpp"
#include "game/promotion/custom_interstitial.hpp"
#include "game/promotion/geo_data.hpp"
#include "game/promotion/get_data_from_server.hpp"
#include "game/promotion/infinite_object.hpp"
#include "game/promotion/menu_links.hpp"
#include "game/promotion/more_games.hpp"
#include "game/promotion/native_icon_ad.hpp"
#include "game/promotion/open_adv_games.hpp"
#include "game/promotion/read_date.hpp"
#include "game/promotion/remote_more_games.hpp"
#include "game/promotion/remote_more_games_global.hpp"
#include "game/promotion/top_new_games.hpp"

namespace sb::promotion {

void registerPromotionTypes() {
    // Requested here as well as in registerGameTypes, so this module's registration does not
    // depend on that caller having done it.
    registerUiTypes();
    registerMenuLinksKind();
    // The results of these calls are dropped: asking for a type is what makes it known. A new
    // component of this module needs its own line here.
    typeOf<MenuLinks>();
    typeOf<Get_Data_From_Server>();
    typeOf<read_date>();
    typeOf<can_enable>();
    typeOf<GeoData>();
    typeOf<infinite_object>();
    typeOf<Custom_Interstitial>();
    typeOf<custom_banner_timer>();
    typeOf<native_icon_ad>();
    typeOf<custom_ad_static>();
    typeOf<custom_ad_panel>();
    typeOf<custom_banner>();
    typeOf<open_adv_games>();
    typeOf<remote_more_games>();
    typeOf<remote_more_games_global>();
    typeOf<Top_new_games>();
    typeOf<more_games>();
}

}  // namespace sb::promotion
