/*
 * Supplies the menu's outside addresses from a settings record and opens them through the
 * platform. MenuLinks::of() builds a new copy on each call, in which the record replaces the
 * defaults and a downloaded address replaces one field of the record. openMenuLink() then reads a
 * single field of that copy. The check given at registration reports unusable addresses while
 * content loads, before a button is pressed.
 */
#include "game/promotion/menu_links.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/core/codec.hpp"
#include "engine/core/log.hpp"
#include "engine/core/record_kind.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/address_opener.hpp"
#include "engine/platform/platform.hpp"

#include "game/promotion/promotion_links.hpp"

namespace sb::promotion {

void MenuLinks::describe(TypeBuilder<MenuLinks>& t) {
    t.field("rate_us_link", &MenuLinks::rate_us_link)
        .field("more_games_link", &MenuLinks::more_games_link)
        .field("more_games_link1", &MenuLinks::more_games_link1)
        .field("fb_link", &MenuLinks::fb_link)
        .field("privacy_link", &MenuLinks::privacy_link)
        .field("share_headline", &MenuLinks::share_headline)
        .field("share_subject", &MenuLinks::share_subject)
        .field("share_text", &MenuLinks::share_text);
}

MenuLinks MenuLinks::of(Resources& store) {
    MenuLinks links;
    // With no record in the store, the defaults of MenuLinks stand.
    if (store.exists(std::type_index(typeid(MenuLinks)), kName))
        if (const std::shared_ptr<const MenuLinks> record = store.load<MenuLinks>(kName)) links = *record;
    // Applied last so that a downloaded address wins over the record; while it is empty, the
    // record's value stays.
    if (!downloaded_more_games_link->empty()) links.more_games_link1 = *downloaded_more_games_link;
    return links;
}

// The member pointer picks the address, for instance &MenuLinks::fb_link, and which serves only as
// its name in the warning. An empty address returns false, otherwise the result is the platform's
// own.
bool openMenuLink(World& world, std::string MenuLinks::*field, const char* which) {
    const std::string address = MenuLinks::of(world.resources()).*field;
    if (address.empty()) {
        Log::warning("MENU",
                     std::string("no ") + which + " address in settings/Links.links.json; nothing opened");
        return false;
    }
    return world.system<Platform>().openAddress(address);
}

namespace {

// An address that the opener would refuse is refused when the content loads, with its path.
void checkLinks(const nlohmann::json& doc, const MenuLinks& links, ReadContext& ctx) {
    // The name beside each address is used to find the raw value for the message, so it must match
    // the field's name in the record. An address field added later is checked only if it is listed
    // here too.
    const std::pair<const char*, const std::string*> addresses[] = {
        {"rate_us_link", &links.rate_us_link},         {"more_games_link", &links.more_games_link},
        {"more_games_link1", &links.more_games_link1}, {"fb_link", &links.fb_link},
        {"privacy_link", &links.privacy_link},
    };
    for (const auto& [field, address] : addresses) {
        // An empty address is valid content and means that the link opens nothing.
        if (address->empty()) continue;
        const std::string why = whyAddressIsRefused(*address);
        if (why.empty()) continue;
        auto scope = ctx.enter(field);
        ctx.error("expected an http or https address or \"\", got " +
                  describeJson(doc.value(field, nlohmann::json())) + ": " + why);
    }
}

}  // namespace

void registerMenuLinksKind() {
    // A local static is initialised once, so further calls do not register the kind again.
    static const bool done = [] {
        registerRecordKind<MenuLinks>("settings", ".links.json", "link table", checkLinks);
        return true;
    }();
    (void)done;
}

}  // namespace sb::promotion
