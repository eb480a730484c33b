#include "game/level/game_manager.hpp"

#include <glm/glm.hpp>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb::level {

namespace {
constexpr const char* kModule = "LEVEL";
constexpr const char* kHudTag = "ingamegui";
}  // namespace

void Fade_Manager_F::describe(TypeBuilder<Fade_Manager_F>& t) {
    t.field("fadeImage", &Fade_Manager_F::fadeImage)
        .field("is_in_Transition", &Fade_Manager_F::is_in_Transition)
        .field("transition", &Fade_Manager_F::transition)
        .field("is_showing", &Fade_Manager_F::is_showing)
        .field("duration", &Fade_Manager_F::duration);
}

void Fade_Manager_F::onCreate() {
    *Instance = this;
}

void Fade_Manager_F::Fade(bool showing, float fadeDuration) {
    is_showing = showing;
    transition = showing ? 0.0f : 1.0f;
    duration = fadeDuration;
    is_in_Transition = true;
    applyColour();
}

void Fade_Manager_F::onFrame() {
    if (!is_in_Transition) return;
    // A fade of no length is over at once rather than dividing by zero.
    const float step = duration > 0.0f ? clock().frameTime / duration : 2.0f;
    transition += is_showing ? step : -step;
    applyColour();
    if (transition > 1.0f || transition < 0.0f) finish();
}

void Fade_Manager_F::applyColour() {
    if (!fadeImage) return;
    fadeImage->color =
        glm::mix(glm::vec4(0.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), glm::clamp(transition, 0.0f, 1.0f));
}

void Fade_Manager_F::finish() {
    is_in_Transition = false;
    object().setActive(false);
    if (SceneObject* hud = world().findWithTag(kHudTag))
        world().send(*hud, "g_w_c", {}, SendMode::NoReceiverRequired);
    else
        Log::warning(kModule, "the fade ended but no object is tagged \"ingamegui\" to hear \"g_w_c\"");
}

void GameManager::describe(TypeBuilder<GameManager>& t) {
    t.field("fade_image", &GameManager::fade_image)
        .field("is_game_status", &GameManager::is_game_status)
        .op("game_lost_called", &GameManager::game_lost_called)
        .op("game_win_called", &GameManager::game_win_called)
        .op("g_w_c", &GameManager::g_w_c)
        .op("call_game_end", &GameManager::call_game_end);
}

void GameManager::resetLevelCounters() {
    *is_game_ended = false;
    *total_enemies_killed = 0;
    *waves_completed = false;
}

void GameManager::onCreate() {
    resetLevelCounters();
}

void GameManager::onFirstFrame() {
    resetLevelCounters();
    *level_start_count = 0;
}

void GameManager::onFrame() {
    // An enemy still playing its death keeps the "Enemy" tag until its health retags it "dead"; once
    // the level has ended (a loss) there is no win to fade to.
    if (*is_game_ended || !*waves_completed || world().findWithTag("Enemy")) return;
    startWinFade();
    *waves_completed = false;
}

void GameManager::startWinFade() {
    world().sendUpwards(object(), "make_controls_false", {}, SendMode::NoReceiverRequired);
    if (!fade_image) {
        // Without a fader nothing would ever answer with "g_w_c": the level is won at once.
        Log::warning(kModule, "GameManager has no fade_image; the level is won without the fade");
        g_w_c();
        return;
    }
    fade_image->object().setActive(true);
    if (fade_image->fadeImage) {
        fade_image->fadeImage->object().setActive(true);
        fade_image->fadeImage->setEnabled(true);
    }
    fade_image->Fade(true, kWinFadeSeconds);
}

bool GameManager::ignoreSecondOutcome() const {
    // The results screen pays once: a late second outcome (a defeat during the win fade) is ignored.
    if (!*is_game_ended) return false;
    Log::info(kModule, "the level has already ended; a second outcome is ignored");
    return true;
}

void GameManager::game_lost_called() {
    if (ignoreSecondOutcome()) return;
    is_game_status = false;
    call_game_end();
}

void GameManager::game_win_called() {
    if (ignoreSecondOutcome()) return;
    is_game_status = true;
    call_game_end();
}

void GameManager::g_w_c() {
    game_win_called();
}

void GameManager::call_game_end() {
    if (ignoreSecondOutcome()) return;
    *is_game_ended = true;
    world().sendUpwards(object(), "game_ended", Value(is_game_status), SendMode::NoReceiverRequired);
}

}  // namespace sb::level
