/*
 * Covers the change from a scripted opening to normal play with a fade. The animation clip
 * supplies both timing and calls: followClip() shapes the image's alpha from the clip's event
 * times, and the same events call DOStarterThings() to swap the cutscene for the playing objects
 * and OFFADER() to end the fade. onCreate() has to read the image's alpha before onActivate() sets
 * it to 0, or the fade would never darken.
 */
#include "game/level/fader_controller.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"

#include "game/level/game_starter.hpp"
#include "game/level/set_active.hpp"

namespace sb::level {

namespace {

constexpr const char* kModule = "LEVEL";

}  // namespace

void FaderController::describe(TypeBuilder<FaderController>& t) {
    t.field("Camera_OBJ", &FaderController::Camera_OBJ)
        .field("_GameStarter", &FaderController::_GameStarter)
        .field("CutSCene", &FaderController::CutSCene)
        .field("ingAMEpANEL", &FaderController::ingAMEpANEL)
        .field("JoyStick", &FaderController::JoyStick)
        .field("EnemyWaveSystem", &FaderController::EnemyWaveSystem)
        .op("DOStarterThings", &FaderController::DOStarterThings)
        .op("OFFADER", &FaderController::OFFADER);
}

void FaderController::DOStarterThings() {
    setActive(CutSCene, false);
    if (_GameStarter) {
        // The starter does its work before the objects below are switched on. Without a starter
        // they are still switched on, after an error in the log.
        _GameStarter->DoStarterAwakeThings();
        _GameStarter->DoStarterTabToPlayThings();
    } else {
        Log::error(kModule, "FaderController on \"" + object().name() +
                                "\" has no _GameStarter; the level starts without a player");
    }
    setActive(JoyStick, true);
    setActive(EnemyWaveSystem, true);
    setActive(ingAMEpANEL, true);
    setActive(Camera_OBJ, true);
}

void FaderController::OFFADER() {
    object().setActive(false);
}

void FaderController::onCreate() {
    if (const Image* image = getComponent<Image>()) peakAlpha_ = image->color.a;
}

void FaderController::onActivate() {
    // Each showing starts from the clear screen, before its first frame is drawn.
    if (Image* image = getComponent<Image>()) image->setAlpha(0.0f);
}

void FaderController::onFrame() {
    followClip();
}

void FaderController::followClip() {
    Image* image = getComponent<Image>();
    const Animator* animator = getComponent<Animator>();
    const AnimClip* clip = animator ? animator->currentClip() : nullptr;
    if (!image || !clip) return;
    // The clip's own event times shape the blend, so retiming the clip retimes the fade with it.
    static const Name kHandOver("DOStarterThings"), kEnd("OFFADER");
    // -1 stands for "not found"; the first event of each name counts and later duplicates are
    // ignored.
    float handOver = -1.0f, end = -1.0f;
    for (const AnimEvent& e : clip->events) {
        if (e.op.id() == kHandOver.id() && handOver < 0.0f) handOver = e.time;
        if (e.op.id() == kEnd.id() && end < 0.0f) end = e.time;
    }
    // No hand-over event, or one at time 0, would leave nothing to divide by, so the alpha is left
    // alone.
    if (handOver <= 0.0f) return;
    // An end event that is missing or not after the hand-over lets the clearing last until the
    // clip's end.
    if (end <= handOver) end = clip->length;
    const float t = static_cast<float>(animator->stateTime());
    // With handOver 1 s and end 3 s, 0.5 s gives 0.5, 1 s gives 1, 2 s gives 0.5 again and from 3
    // s on it is 0. The 1e-4 floor prevents a division by zero when the clip ends at the
    // hand-over.
    const float darkness = t <= handOver
                               ? t / handOver
                               : 1.0f - std::min(1.0f, (t - handOver) / std::max(end - handOver, 1e-4f));
    image->setAlpha(peakAlpha_ * std::clamp(darkness, 0.0f, 1.0f));
}

}  // namespace sb::level
