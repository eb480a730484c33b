/*
 * Turns price labels into numbers and carries out purchases against the stored coin balance.
 */
#include "game/store/coin_purchase.hpp"

#include <charconv>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/text.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/store/show_values.hpp"

namespace sb::store {

std::optional<int> priceOfLabel(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    // For "  250 " first is 2 and the last digit is at 4, so three characters remain.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int price = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    // The error covers text without a leading number and values too large for int, the end test
    // rejects trailing characters, and the last test rejects a minus sign, which from_chars
    // accepts.
    if (error != std::errc() || end != text.data() + text.size() || price < 0) return std::nullopt;
    return price;
}

std::optional<int> priceOfLabel(const Text* label) {
    if (!label) return std::nullopt;
    return priceOfLabel(label->text);
}

PurchaseResult payFromStoredCoins(PrefStore& store, int price,
                                  const std::function<void(PrefStore&)>& deliver) {
    // The balance is read before deliver runs and written back from this copy, so a change deliver
    // made to total_coins would be overwritten.
    const int coins = store.getInt(progression::keys::total_coins);
    if (coins < price) return PurchaseResult::NotEnoughCoins;
    deliver(store);
    store.setInt(progression::keys::total_coins, coins - price);
    return PurchaseResult::Bought;
}

void refreshCountDisplays(World& world) {
    for (show_values* display : world.findObjectsOfType<show_values>()) display->show();
}

}  // namespace sb::store
