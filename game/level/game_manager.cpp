#include "game/level/game_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

#include "game/names/messages.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

namespace {

constexpr const char* kModule = "LEVEL";

}  // namespace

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
    if (*is_game_ended || !*waves_completed || world().findWithTag(tags::Enemy)) return;
    startWinFade();
    *waves_completed = false;
}

void GameManager::startWinFade() {
    world().sendUpwards(object(), messages::make_controls_false);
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
    world().sendUpwards(object(), messages::game_ended, is_game_status);
}

}  // namespace sb::level
