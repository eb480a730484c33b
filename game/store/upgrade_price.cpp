/*
 * Compares the level with finalValue and sets the button and price text to match, leaving out
 * whichever of the two references is empty.
 */
#include "game/store/upgrade_price.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"

namespace sb::store {

int showNextUpgrade(int level, int finalValue, const std::vector<int>& prices, Ref<SceneObject>& button,
                    Ref<Text>& priceText, const SceneObject& owner) {
    if (level < finalValue) {
        if (button) button->setActive(true);
        const int next = level + 1;
        // The list is indexed by the level being bought: at level 2 the price is prices[3], which
        // needs at least four entries. Without one the next level is still returned.
        const bool priced = next >= 0 && static_cast<size_t>(next) < prices.size();
        if (!priced)
            Log::warning("STORE", "\"" + owner.name() + "\" has no upgrade price for level " +
                                      std::to_string(next) + " (upgrade_prices has " +
                                      std::to_string(prices.size()) + " entries)");
        if (priceText) priceText->setText(priced ? std::to_string(prices[static_cast<size_t>(next)]) : "");
        return next;
    }
    if (button) button->setActive(false);
    if (priceText) priceText->setText("");
    return level;
}

}  // namespace sb::store
