#pragma once

namespace sb::store {

// The item shop's and the inventory's components.
void registerStoreTypes();

}  // namespace sb::store
