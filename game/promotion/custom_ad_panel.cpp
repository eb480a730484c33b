/*
 * Shows one randomly drawn panel at a time from activation until deactivation, and opens store
 * pages for the panels' buttons.
 */
#include "game/promotion/custom_ad_panel.hpp"

#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/promotion/promotion_links.hpp"

namespace sb::promotion {

void custom_ad_panel::describe(TypeBuilder<custom_ad_panel>& t) {
    t.field("panels", &custom_ad_panel::panels).op("open_link", &custom_ad_panel::open_link);
}

void custom_ad_panel::onActivate() {
    // An empty list would leave the draw below no valid index.
    if (panels.empty()) return;
    // Keeps a repeated activation from running two rotations at once.
    stopAllRoutines();
    startRoutine("rotation", rotation());
}

Routine custom_ad_panel::rotation() {
    for (;;) {
        const size_t drawn = static_cast<size_t>(Random::range(0, static_cast<int>(panels.size())));
        for (Ref<SceneObject>& panel : panels)
            if (panel) panel->setActive(false);
        // An empty reference may be drawn; no panel shows for that turn.
        if (panels[drawn]) panels[drawn]->setActive(true);
        co_await seconds(kRotationSeconds);
    }
}

void custom_ad_panel::open_link(const std::string& pkg) {
    openPromotionAddress(world(), storePageFor(world(), pkg));
}

}  // namespace sb::promotion
