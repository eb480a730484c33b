// The one way a purchase pays: the price read from its label or record, the balance read from the
// store, and the balance written in the same call as what was bought, so both reach the same frame's
// save (the store writes a frame's changes together, or none of them).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace sb {
class PrefStore;
class Text;
class World;
}  // namespace sb

namespace sb::store {

// A price label's text as a whole number of coins: digits only, optionally surrounded by spaces;
// anything else (an empty label at the highest upgrade, "FREE", "12.5", a missing label) is none.
std::optional<int> priceOfLabel(std::string_view text);
std::optional<int> priceOfLabel(const Text* label);

enum class PurchaseResult { Bought, NotEnoughCoins };

// Pays `price` from "total_coins" (absent counts as 0) when the balance covers it: `deliver` stores
// what was bought, then the balance is lowered. With too few coins nothing is stored.
PurchaseResult payFromStoredCoins(PrefStore& store, int price,
                                  const std::function<void(PrefStore&)>& deliver);

// Every coin and item count display of the running scenes shows the stored value again.
void refreshCountDisplays(World& world);

}  // namespace sb::store
