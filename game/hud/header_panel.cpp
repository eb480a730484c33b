/*
 * Seeds rank, bar fraction and rank points together on a store that has no rank yet, then draws
 * what the store holds; IngameGui::rankCheck later updates the rank and bar fraction under the
 * same keys.
 */
#include "game/hud/header_panel.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/progression/pref_keys.hpp"

namespace sb::hud {

namespace keys = progression::keys;

void header_panel::describe(TypeBuilder<header_panel>& t) {
    t.field("rank_cond_num", &header_panel::rank_cond_num)
        .field("player_rank", &header_panel::player_rank)
        .field("rank_bar", &header_panel::rank_bar);
}

void header_panel::onFirstFrame() {
    PrefStore& store = world().system<PrefStore>();
    // The rank key alone decides, so a stored rank keeps its bar and points.
    if (!store.hasKey(keys::current_rank)) {
        store.setInt(keys::current_rank, 1);
        store.setFloat(keys::percentage, 0.25f);
        store.setInt(keys::rank_value, 0);
    }
    if (player_rank) player_rank->setText(std::to_string(store.getInt(keys::current_rank)));
    if (rank_bar) rank_bar->setFillAmount(store.getFloat(keys::percentage));
}

}  // namespace sb::hud
