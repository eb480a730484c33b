/*
 * Makes one menu button serve as either the rate button or the more-games button, by the stored
 * yes_no_rate_us number. Each relabel sets the wording and binds the click again. The click reads
 * the store afresh, so it follows the current answer even when the label has not been refreshed
 * since.
 */
#include "game/shell/rate_us_check.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/localisation/language_changer_manager.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/shell/menu_links.hpp"

namespace sb::shell {

namespace keys = progression::keys;

void rate_us_check::describe(TypeBuilder<rate_us_check>& t) {
    t.field("AdText", &rate_us_check::AdText)
        .field("text", &rate_us_check::text)
        .field("icon", &rate_us_check::icon)
        .field("rate_us", &rate_us_check::rate_us)
        .field("more_Games", &rate_us_check::more_Games)
        .op("Do_Rate_Us_Things", &rate_us_check::Do_Rate_Us_Things)
        .op("call_listner", &rate_us_check::call_listner);
}

// Runs on the first frame and on each activation. A Text found among the children replaces the
// reference from the scene data; otherwise that reference stays.
void rate_us_check::relabel() {
    if (Text* label = object().getComponentInChildren<Text>(true)) text = Ref<Text>(label);
    Do_Rate_Us_Things();
}

void rate_us_check::Do_Rate_Us_Things() {
    // The labels pass through the language registry once it exists; until then they stand as written.
    if (world().system<PrefStore>().getInt(keys::yes_no_rate_us) != 0) {
        if (text) text->setText(localisation::translatedOrAsWritten(kRateUsLabel));
    } else {
        if (AdText) AdText->setActive(true);
        if (text) text->setText(localisation::translatedOrAsWritten(kMoreGamesLabel));
        if (icon && more_Games) {
            icon->sprite = more_Games;
            icon->setNativeSize();
        }
    }
    if (Button* button = object().getComponent<Button>()) {
        // Relabelling happens repeatedly, so without this one click would open the link once for
        // each earlier pass. It also drops listeners that other code added to this button.
        button->onClick.removeAllListeners();
        // The captured reference is tested first, so a click after the component is gone does
        // nothing.
        button->onClick.addListener([self = Ref<rate_us_check>(this)](const Value&) {
            if (self) self->call_listner();
        });
    }
}

void rate_us_check::call_listner() {
    if (world().system<PrefStore>().getInt(keys::yes_no_rate_us) != 0)
        openMenuLink(world(), &MenuLinks::rate_us_link, "rate");
    else
        openMenuLink(world(), &MenuLinks::more_games_link, "more-games");
}

}  // namespace sb::shell
