/*
 * Logs a store opening on every activation and keeps no state between them.
 */
#include "game/services/store_open_analytics.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/analytics.hpp"

namespace sb::services {

void store_open_analytics::onActivate() {
    world().system<Analytics>().logStoreOpened(StoreType::SoftCurrency);
}

}  // namespace sb::services
