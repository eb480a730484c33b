/*
 * Builds the share message from the link table, gives it to the platform's share sheet and passes
 * the outcome straight to ShareNotice.
 */
#include "game/shell/share.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"

#include "game/shell/menu_links.hpp"
#include "game/shell/share_notice.hpp"

namespace sb::shell {

void Share::describe(TypeBuilder<Share>& t) {
    // CallShare is overloaded, so the cast selects the version without arguments; the bare name
    // would be ambiguous.
    t.field("title", &Share::title)
        .field("content", &Share::content)
        .op("share_game", &Share::share_game)
        .op("CallShare", static_cast<void (Share::*)()>(&Share::CallShare));
}

void Share::CallShare() {
    const MenuLinks links = MenuLinks::of(world().resources());
    // Nothing is put between text and link, so share_text must end with its own space or line
    // break.
    CallShare(links.share_headline, links.share_subject, links.share_text + links.rate_us_link);
}

void Share::CallShare(const std::string& handline, const std::string& subject, const std::string& text) {
    Log::info("SHARE", "share call start");
    // On the desktop the text goes to the clipboard, and the menu says so.
    ShareNotice::tell(world(), world().system<Platform>().shareSheet().share({handline, subject, text}));
    Log::info("SHARE", "share call end");
}

}  // namespace sb::shell
