/*
 * Drives a progress bar from elapsed frame time alone; no loading is measured. onActivate resets
 * the bar and reads the duration from the store, and onFrame counts up, updates the fill and, once
 * past the duration, calls now_start on the preloadingscene.
 */
#include "game/shell/fake_loading.hpp"

#include <algorithm>

#include "engine/core/clock.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/image.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/shell/preloadingscene.hpp"

namespace sb::shell {

void fake_loading::describe(TypeBuilder<fake_loading>& t) {
    t.field("timeToLoad", &fake_loading::timeToLoad)
        .field("buttonToLoad", &fake_loading::buttonToLoad)
        .field("canRun", &fake_loading::canRun)
        .field("originalTime", &fake_loading::originalTime)
        .field("preloadingscene_script", &fake_loading::preloadingscene_script);
}

void fake_loading::onActivate() {
    if (buttonToLoad) {
        buttonToLoad->imageType = ImageType::Filled;
        buttonToLoad->setFillAmount(0.0f);
    }
    canRun = true;
    // Overwrites whatever originalTime the scene set.
    originalTime = world().system<PrefStore>().getFloat(progression::keys::fake_loading_time_factor);
    timeToLoad = 0.0f;
}

void fake_loading::onFrame() {
    if (!canRun) return;
    timeToLoad += clock().frameTime;
    // A stored duration of zero or less counts as already over: the bar shows full at once.
    const float fill = originalTime > 0.0f ? std::clamp(timeToLoad / originalTime, 0.0f, 1.0f) : 1.0f;
    // At 1.5 of 3 seconds the bar is half full.
    if (buttonToLoad) buttonToLoad->setFillAmount(fill);
    if (timeToLoad > originalTime) {
        // Cleared first, so now_start is called once per activation.
        canRun = false;
        if (preloadingscene_script) preloadingscene_script->now_start();
    }
}

}  // namespace sb::shell
