/*
 * Runs a background scene load as a routine that advances once a frame; both start operations feed
 * that same routine under one name. It polls the load, paints its progress, and finally sets
 * loaded and permits activation, which also ends its loop. Activating the panel clears loaded, so
 * the panel must be switched on before a load is started on it.
 */
#include "game/shell/loading_text.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace sb::shell {

void loading_text::describe(TypeBuilder<loading_text>& t) {
    t.field("loading_string", &loading_text::loading_string)
        .field("objs", &loading_text::objs)
        .field("percentage_loaded", &loading_text::percentage_loaded)
        .field("loading_bar", &loading_text::loading_bar)
        .field("loading_bar_bg", &loading_text::loading_bar_bg)
        .field("changer", &loading_text::changer)
        .field("looper", &loading_text::looper)
        .field("loaded", &loading_text::loaded)
        .field("next_pressed", &loading_text::next_pressed)
        .field("counter", &loading_text::counter)
        .op("start_loading", &loading_text::start_loading)
        .op("start_loading_loaded", &loading_text::start_loading_loaded)
        .op("onlick_next_pressed", &loading_text::onlick_next_pressed);
}

void loading_text::onActivate() {
    // A leftover true would make loadWithProgress skip its loop, and the scene's activation would
    // stay held back.
    loaded = false;
    for (Ref<SceneObject>& shown : objs)
        if (shown) shown->setActive(false);
}

void loading_text::onFrame() {
    // looper counts frames and changer goes up on every eighth one.
    if (++looper > 7) {
        looper = 0;
        ++changer;
    }
}

void loading_text::start_loading(const std::string& sceneName) {
    startRoutine("loading", loadWithProgress(sceneName));
}

void loading_text::start_loading_loaded() {
    startRoutine("loading", loadWithProgress(world().scenes().activeSceneName()));
}

void loading_text::onlick_next_pressed() {
    if (loaded) next_pressed = true;
}

void loading_text::setFills(float fill) {
    if (loading_bar) loading_bar->setFillAmount(fill);
    if (loading_bar_bg) loading_bar_bg->setFillAmount(fill);
}

// The name is taken by value because the routine outlives the call that started it, and with it
// any reference to the caller's string.
Routine loading_text::loadWithProgress(std::string sceneName) {
    co_await nextFrame();
    std::shared_ptr<SceneLoad> load = world().scenes().loadSceneInBackground(sceneName);
    load->setAllowActivation(false);
    while (!load->isDone() && !load->failed() && !loaded) {
        const float progress = load->progress();
        setFills(progress);
        // The comparison is exact: any value other than kHeldProgress counts as still loading.
        // Text is scaled to the held value while the bars take the raw one, so progress 0.45 shows
        // "50%" over bars filled to 0.45.
        if (progress != kHeldProgress) {
            const float share = std::clamp(progress / kHeldProgress, 0.0f, 1.0f);
            if (percentage_loaded)
                percentage_loaded->setText(std::to_string(static_cast<int>(share * 100.0f)) + "%");
        } else if (counter < kReadyFrames) {
            setFills(0.98f);
            ++counter;
            if (percentage_loaded) percentage_loaded->setText("99%");
        } else {
            loaded = true;
            setFills(1.0f);
            load->setAllowActivation(true);
        }
        co_await nextFrame();
    }
    // The scene manager reports a scene that fails to load and keeps the running one; the panel
    // closes, or it would cover that scene for good with nothing to press.
    if (load->failed()) object().setActive(false);
}

}  // namespace sb::shell
