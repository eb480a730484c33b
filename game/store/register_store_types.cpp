/*
 * Registers the interface types first and then the shop and inventory components, whose fields
 * refer to interface types such as Text and Image. A new store component needs its own line here.
 */
#include "game/store/register_store_types.hpp"

#include "engine/ui/ui_types.hpp"

#include "game/store/clip_size_controller.hpp"
#include "game/store/inventory.hpp"
#include "game/store/purchase_meta.hpp"
#include "game/store/show_values.hpp"
#include "game/store/store.hpp"
#include "game/store/store1.hpp"
#include "game/store/store_selection.hpp"

namespace sb::store {

void registerStoreTypes() {
    registerUiTypes();
    typeOf<show_values>();
    typeOf<purchase_meta>();
    typeOf<store_selection>();
    typeOf<inventory>();
    typeOf<clip_size_controller>();
    typeOf<store>();
    typeOf<store1>();
}

}  // namespace sb::store
